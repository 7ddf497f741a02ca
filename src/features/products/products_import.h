#pragma once

// The products list's workbook transfers: the whole catalogue saved as a workbook, and a workbook sent
// back, previewed by the server and reviewed by the merchant ("Review Import") before its updates,
// new products and deletions are applied.

#include "features/products/products_import_rules.h"
#include "features/products/spreadsheet_transfer.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLineEdit;
class QVBoxLayout;

namespace velmora::products {

[[nodiscard]] QCoro::Task<> exportProductsToExcel(QWidget* context);
// `reload` shows the list's current page again after something was applied.
[[nodiscard]] QCoro::Task<> importProductsFromExcel(QWidget* context, std::function<void()> reload);

// The review's content: notes, products to delete, products to update with their filter, and the new
// products by classification with the new classifications' inputs. It redraws from its state after every
// change.
class ImportReviewPanel : public QWidget {
    Q_OBJECT
public:
    ImportReviewPanel(ImportReview review, QWidget* parent = nullptr);

    [[nodiscard]] ImportReview& review() { return m_review; }
    [[nodiscard]] QLineEdit* updatesSearch() const { return m_search; }
    [[nodiscard]] QWidget* updatesBox() const { return m_updatesBox; }
    void setFilter(const QString& text);
    void redraw();

private:
    void addNotes(QVBoxLayout* column);
    void addDeletions(QVBoxLayout* column);
    void addUpdates(QVBoxLayout* column);
    void addNewProducts(QVBoxLayout* column);

    ImportReview m_review;
    QString m_filter;
    QWidget* m_content = nullptr;
    QLineEdit* m_search = nullptr;
    QWidget* m_updatesBox = nullptr;
    QList<int> m_openUpdates;
};

// Opens the review over the context and, on a valid "Apply", runs the apply steps with the file.
void showImportReviewDialog(QWidget* context, ImportReview review, DirectFile file,
                            std::function<void()> reload);

} // namespace velmora::products
