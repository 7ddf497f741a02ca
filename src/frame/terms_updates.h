#pragma once

// Platform terms the signed-in store has not accepted yet. TermsUpdates keeps the one pending record up
// to date (on landing, every 120 s, when the application is active again and on the hub's notice) and
// opens the dialog in which the owner accepts them; TermsTopStrip shows it across the dashboard's top.

#include "frame/top_strip.h"

#include <nlohmann/json_fwd.hpp>

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QTimer;

namespace QCoro {
template <class T> class Task;
}

namespace velmora {

struct PendingTerms {
    qint64 id = 0;
    QString titleAr;
    QString titleEn;
    QString bodyAr;
    QString bodyEn;
    bool canAgree = false;

    // None unless an object whose "id" is a number above 0; an "id" of another kind throws.
    [[nodiscard]] static std::optional<PendingTerms> fromJson(const nlohmann::ordered_json& value);
    // Same id, canAgree and titles; the bodies are not compared.
    [[nodiscard]] bool sameAs(const std::optional<PendingTerms>& other) const;
    // The English texts when the stored interface language is "en", the Arabic ones otherwise.
    [[nodiscard]] bool english() const;
    [[nodiscard]] QString title() const { return english() ? titleEn : titleAr; }
    [[nodiscard]] QString body() const { return english() ? bodyEn : bodyAr; }
};

// The text without its "**" markers.
[[nodiscard]] QString termsPlainText(const QString& text);

struct TermsPiece {
    QString text;
    bool highlighted = false;
};
// The pieces between "**" markers, every second one highlighted; a marker without a partner stays as
// text, and empty pieces are left out.
[[nodiscard]] QList<TermsPiece> termsTextPieces(const QString& text);
// The pieces as rich text: highlighted ones bold in red.
[[nodiscard]] QString termsTextSpan(const QString& text);

class TermsUpdates : public QObject {
    Q_OBJECT
public:
    static constexpr int kPollMs = 120'000;

    [[nodiscard]] static TermsUpdates& instance();

    [[nodiscard]] const std::optional<PendingTerms>& pending() const { return m_pending; }
    // Tells the listeners only when the value changes.
    void setPending(std::optional<PendingTerms> terms);

    static void startWatching();
    static QCoro::Task<void> refresh();
    // Sign-out: no poll and no pending terms; a refresh still under way is dropped.
    static void reset();
    // The dialog over the context's window; nothing while one is shown or without pending terms.
    static void openDialog(QWidget* context);
    [[nodiscard]] static bool dialogOpen();
    [[nodiscard]] static bool polling();

signals:
    void pendingChanged();

private:
    TermsUpdates();
    ~TermsUpdates() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::optional<PendingTerms> m_pending;
    std::unique_ptr<QTimer> m_pollTimer;
    bool m_watchingReturn = false;
    bool m_dialogOpen = false;
    int m_generation = 0;
};

class TermsTopStrip : public TopStrip {
    Q_OBJECT
public:
    explicit TermsTopStrip(bool landscape, QWidget* parent = nullptr);

private:
    void redraw();
};

} // namespace velmora
