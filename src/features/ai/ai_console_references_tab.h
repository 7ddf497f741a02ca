#pragma once

// The console's Terms tab: the merchant's own word for a thing, once per language the assistant replies
// in, and the list of those languages. The platform's entries carry its chip and are not changed here.

#include "api/ai_console_endpoints.h"
#include "features/ai/ai_list_tab.h"
#include "models/messaging/ai_console_records.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::ai {

// The dialog's languages: the tab's and the entry's, without repeats, sorted by code units; "ar" alone
// when that leaves none.
[[nodiscard]] QStringList termLanguages(const QStringList& tabLanguages,
                                        const std::optional<AiReferenceEntity>& entry);
// The first error's text, or the request: every language to its trimmed term, empty ones included.
[[nodiscard]] Checked<api::AiReferenceRequest> checkTerms(const QStringList& languages,
                                                          const QStringList& typed, bool active,
                                                          std::optional<qint64> displayOrder);
// The code the language dialog sends: trimmed, lower case; and its check (a blank one is refused).
[[nodiscard]] QString languageCode(const QString& typed);
[[nodiscard]] Checked<QString> checkLanguageCode(const QString& typed);
[[nodiscard]] QString removeLanguageTitle(const QString& code);

class AiConsoleReferencesTab : public QWidget {
    Q_OBJECT
public:
    explicit AiConsoleReferencesTab(QWidget* parent = nullptr);

    QCoro::Task<> addLanguage();
    QCoro::Task<> removeLanguage(QString code);
    QCoro::Task<> edit(std::optional<AiReferenceEntity> existing);
    QCoro::Task<> remove(AiReferenceEntity entry);

    [[nodiscard]] const QList<AiReferenceEntity>& entries() const { return m_list.rows(); }
    [[nodiscard]] const QStringList& languages() const { return m_languages; }
    [[nodiscard]] bool loading() const { return m_body->loading(); }

private:
    // The terms, and with them the languages (each list empty when its call failed).
    QCoro::Task<ListAnswer<AiReferenceEntity>> load();
    void fill();
    [[nodiscard]] QVBoxLayout* column() const { return m_body->column(); }
    QWidget* languageBar();
    QWidget* entryCard(const AiReferenceEntity& entry);

    ListQuery<AiReferenceEntity> m_list;
    AiTabBody* m_body = nullptr;
    QStringList m_languages;
};

} // namespace velmora::ai
