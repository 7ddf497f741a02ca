#pragma once

// Paging of the lists that the server returns page by page. The list screen owns one
// PaginationController, passes pageIndex and pageSize to its backend call and shows a
// PaginationButtons bar under the list. The bar is never told how many pages exist: a further page
// may exist only when the page shown came back full.

#include <QCoro/QCoroTask>
#include <QWidget>

#include <array>
#include <functional>

class QLineEdit;
class QPushButton;

namespace velmora {

struct PaginationController {
    int pageIndex = 0; // zero-based
    int pageSize = 10;
    bool isLoading = false;
};

class PaginationButtons : public QWidget {
    Q_OBJECT
public:
    static constexpr std::array<int, 4> pageSizes{10, 20, 50, 100};

    // `onChange` is the list's loader, called after every change of page or page size; `itemCount`
    // is the number of items of the page now shown (0 while nothing is loaded).
    PaginationButtons(std::function<QCoro::Task<>()> onChange, PaginationController& controller,
                      int itemCount, QWidget* parent = nullptr);

    // The list redrew: reads the controller again and shows the new page's item count.
    void refresh(int itemCount);
    void refresh() { refresh(m_itemCount); }

    [[nodiscard]] QPushButton* previousButton() const { return m_previous; }
    [[nodiscard]] QPushButton* nextButton() const { return m_next; }
    [[nodiscard]] QPushButton* sizeChooser() const { return m_size; }
    [[nodiscard]] QLineEdit* pageField() const { return m_field; }

    void choosePageSize(int size);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void goBy(int step);
    QCoro::Task<> enterPage();

    std::function<QCoro::Task<>()> m_onChange;
    PaginationController& m_controller;
    int m_itemCount;
    QPushButton* m_previous;
    QPushButton* m_size;
    QLineEdit* m_field;
    QPushButton* m_next;
};

} // namespace velmora
