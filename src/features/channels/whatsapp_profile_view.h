#pragma once

// The business profile customers see when they open the store's chat on WhatsApp, for one of the
// store's numbers: the picture, About, description, address, e-mail, two websites and the business
// category, written straight to WhatsApp. A number that also runs on the WhatsApp Business app keeps
// its profile there; the page shows it read-only.

#include "models/messaging/business_number_records.h"

#include <QCoroTask>
#include <QStringList>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace velmora {
class SubmitButton;
class TitleWidget;
class WizardDropdown;
template <class Entries, class Request> class EditorPage;
namespace api {
struct BusinessProfileRequest;
}
} // namespace velmora

namespace velmora::channels {

// The business category codes in the order offered; the first is no category.
[[nodiscard]] const QStringList& verticalCodes();
// A code's text; a code outside the list reads as itself.
[[nodiscard]] QString verticalLabel(const QString& code);
// The picture's file name as sent: the last part of the path, else "profile.jpg".
[[nodiscard]] QString profilePictureName(const QString& path);
// A picture made at most 640 × 640 and written as JPEG at quality 90; empty when it is no picture.
[[nodiscard]] QByteArray profilePictureBytes(const QByteArray& picked);

// What the form holds, compared with the profile as loaded to tell whether leaving loses something.
struct ProfileEntries {
    QString about;
    QString address;
    QString description;
    QString email;
    QString website1;
    QString website2;
    QString vertical;
    friend bool operator==(const ProfileEntries&, const ProfileEntries&) = default;
};

class WhatsappProfileView : public QWidget {
    Q_OBJECT
public:
    explicit WhatsappProfileView(QWidget* parent = nullptr);

    [[nodiscard]] const QList<MerchantWhatsappNumberEntity>& numbers() const { return m_numbers; }
    [[nodiscard]] std::optional<qint64> selectedNumberId() const { return m_selected; }
    [[nodiscard]] bool loading() const;
    [[nodiscard]] bool profileFailed() const;
    [[nodiscard]] bool coexistence() const;
    [[nodiscard]] QString vertical() const { return m_vertical; }
    [[nodiscard]] ProfileEntries entries() const;
    // The form differs from the profile as it loaded (the discard question asks before leaving then).
    [[nodiscard]] bool hasChanges() const;

    QCoro::Task<> loadNumbers();
    QCoro::Task<> loadProfile();
    QCoro::Task<> save();
    QCoro::Task<> pickAndUploadPhoto();
    void selectNumber(qint64 id);
    void chooseVertical(const QString& code);

private:
    void refresh();
    void retranslate();
    [[nodiscard]] const MerchantWhatsappNumberEntity* selectedNumber() const;

    QList<MerchantWhatsappNumberEntity> m_numbers;
    bool m_numbersPending = true;
    bool m_profilePending = false;
    bool m_profileAnswered = false;
    bool m_profileOk = false;
    QString m_profileMessage;
    std::optional<qint64> m_selected;
    QString m_vertical = QStringLiteral("UNDEFINED");
    QString m_photoUrl;
    int m_profileTicket = 0;
    EditorPage<ProfileEntries, api::BusinessProfileRequest>* m_page = nullptr;

    TitleWidget* m_frame = nullptr;
    SubmitButton* m_save = nullptr;
    QPushButton* m_refresh = nullptr;
    QWidget* m_howToHolder = nullptr;
    QStackedWidget* m_pages = nullptr;
    QLabel* m_emptyText = nullptr;
    QLabel* m_errorText = nullptr;
    QPushButton* m_retry = nullptr;
    QPushButton* m_photo = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_phone = nullptr;
    QWidget* m_selector = nullptr;
    QLabel* m_selectorLabel = nullptr;
    WizardDropdown* m_numberChoice = nullptr;
    QWidget* m_notice = nullptr;
    QLabel* m_noticeText = nullptr;
    QList<QLabel*> m_labels;
    QPlainTextEdit* m_about = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QPlainTextEdit* m_address = nullptr;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_website1 = nullptr;
    QLineEdit* m_website2 = nullptr;
    QLabel* m_aboutCounter = nullptr;
    QLabel* m_descriptionCounter = nullptr;
    QLabel* m_verticalLabel = nullptr;
    WizardDropdown* m_verticalChoice = nullptr;
    QList<QWidget*> m_dimmed;

public:
    [[nodiscard]] QPlainTextEdit* aboutField() const { return m_about; }
    [[nodiscard]] QPlainTextEdit* descriptionField() const { return m_description; }
    [[nodiscard]] QLineEdit* website1Field() const { return m_website1; }
    [[nodiscard]] QLineEdit* website2Field() const { return m_website2; }
    [[nodiscard]] QLabel* aboutCounter() const { return m_aboutCounter; }
    [[nodiscard]] WizardDropdown* verticalChoice() const { return m_verticalChoice; }
    [[nodiscard]] WizardDropdown* numberChoice() const { return m_numberChoice; }
    [[nodiscard]] QWidget* numberSelector() const { return m_selector; }
    [[nodiscard]] QWidget* coexistenceNotice() const { return m_notice; }
    [[nodiscard]] SubmitButton* saveButton() const { return m_save; }
    [[nodiscard]] QPushButton* photoButton() const { return m_photo; }
    [[nodiscard]] QStackedWidget* pages() const { return m_pages; }
};

} // namespace velmora::channels
