#include "net/user_feedback.h"

namespace velmora::net {

namespace {
UserFeedback* g_feedback = nullptr;
Navigator* g_navigator = nullptr;
} // namespace

UserFeedback::~UserFeedback() {
    if (g_feedback == this) g_feedback = nullptr;
}
void UserFeedback::showError(const QString&) {}
void UserFeedback::showSuccess(const QString&) {}
void UserFeedback::showInfo(const QString&) {}
void UserFeedback::showLoading(bool) {}
void UserFeedback::hideLoading() {}

UserFeedback& UserFeedback::current() {
    if (g_feedback) return *g_feedback;
    static UserFeedback silent;
    return silent;
}
void UserFeedback::setCurrent(UserFeedback* feedback) {
    g_feedback = feedback;
}

Navigator::~Navigator() {
    if (g_navigator == this) g_navigator = nullptr;
}
void Navigator::replaceAll(const QString&) {}

Navigator& Navigator::current() {
    if (g_navigator) return *g_navigator;
    static Navigator nowhere;
    return nowhere;
}
void Navigator::setCurrent(Navigator* navigator) {
    g_navigator = navigator;
}

} // namespace velmora::net
