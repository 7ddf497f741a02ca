#pragma once

// The questions of one homepage FAQ block: one card per question (question and answer in the store's
// languages), reordered by their handles, at most 30. Submit refuses a partly written question and marks
// every such one; otherwise the page closes with the questions as compact JSON (the empty text for none).
// The back arrow asks first while the questions differ from the ones it opened with.

#include "core/checked.h"
#include "features/storefront/homepage/homepage_blocks.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace velmora {
template <class Entries, class Request> class EditorPage;
class TitleWidget;
} // namespace velmora

namespace velmora::storefront::homepage {

inline constexpr int kMostQuestions = 30;
inline constexpr int kQuestionLength = 200;
inline constexpr int kAnswerLength = 1000;

// The FAQ value of the rows, or the first partly written one (the toast names its place).
[[nodiscard]] Checked<QString> checkQuestions(const QList<FaqQuestion>& rows);

class AddEditHomeFaq final : public QWidget {
    Q_OBJECT
public:
    explicit AddEditHomeFaq(const QString& value, QWidget* parent = nullptr);

    [[nodiscard]] int rowCount() const { return int(m_rows.size()); }
    [[nodiscard]] const QList<FaqQuestion>& rows() const { return m_rows; }
    [[nodiscard]] bool unreadable() const { return m_unreadable; }
    [[nodiscard]] bool hasChanges() const;
    void setRowText(int row, int field,
                    const QString& text); // field: 0 question en, 1 question ar, 2, 3 answers
    void addRow();
    void removeRow(int row);
    void moveRow(int from, int gap);
    // Submit: the questions text, or none when a row is partly written (the toast names it).
    std::optional<QString> save();
    [[nodiscard]] static bool missing(const FaqQuestion& row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    // The questions' two languages side by side: the page is at least 760 wide.
    [[nodiscard]] bool isWide() const;
    [[nodiscard]] QWidget* questionCard(int row);

    QList<FaqQuestion> m_rows;
    bool m_unreadable = false;
    bool m_showMissing = false;
    bool m_wide = false;
    TitleWidget* m_frame = nullptr;
    QVBoxLayout* m_list = nullptr;
    QList<QWidget*> m_cards;
    EditorPage<QList<FaqQuestion>, QString>* m_page = nullptr;
};

} // namespace velmora::storefront::homepage
