#pragma once

// A one-line field that searches the store's products on the server while the merchant types and offers
// the matches in a list under it; picking one hands the product to the form that holds the field. A
// search starts after a pause of 300 ms, and only the answer for the latest text is shown.

#include "models/commerce/product_records.h"

#include <QCoroTask>
#include <QMargins>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QListView;

namespace velmora {

class ActionButton;
class ProgressRing;

namespace catalog {

class PickerRows;

class CustomProductSearch : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::optional<ProductEntity> selectedProduct;
        std::function<void(const std::optional<ProductEntity>&)> onSelected;
        QMargins margin;
        int height = 0; // 0: the usual field height
    };
    explicit CustomProductSearch(Options options, QWidget* parent = nullptr);
    ~CustomProductSearch() override;

    // The host's choice replaces the field's own (the text stays as it is).
    void setSelectedProduct(std::optional<ProductEntity> product);
    [[nodiscard]] const std::optional<ProductEntity>& selectedProduct() const { return m_selected; }

    // A text is Arabic when its first character is an Arabic letter.
    [[nodiscard]] static bool isArabic(const QString& text);
    // The product's name in the language ("ar" or "en"), else the other one.
    [[nodiscard]] static QString displayName(const ProductEntity& product, const QString& language);

    [[nodiscard]] QLineEdit* input() const { return m_input; }
    [[nodiscard]] QListView* suggestionList() const { return m_list; }
    [[nodiscard]] bool suggestionsShown() const;
    [[nodiscard]] bool searching() const;
    [[nodiscard]] QWidget* clearButton() const;
    [[nodiscard]] const QList<ProductEntity>& suggestions() const { return m_suggestions; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    enum class Response { pending, answered, failed };
    void edited(const QString& text);
    QCoro::Task<> search(QString text, quint64 change);
    void pick(int row);
    void clearChoice();
    void redraw();
    void ensurePopup();
    void placeList();
    void retranslate();
    [[nodiscard]] QString language() const {
        return m_queryIsArabic ? QStringLiteral("ar") : QStringLiteral("en");
    }

    Options m_options;
    std::optional<ProductEntity> m_selected;
    QLineEdit* m_input;
    ProgressRing* m_ring;
    ActionButton* m_clear;
    QTimer m_debounce;
    QString m_pendingText;
    Response m_response = Response::pending;
    bool m_queryIsArabic = false;
    quint64 m_change = 0;        // numbers every change of the text
    quint64 m_suggestionsOf = 0; // the change the suggestions belong to
    QList<ProductEntity> m_suggestions;
    QPointer<QWidget> m_popup; // the raised card under the field, a child of the window
    QListView* m_list = nullptr;
    PickerRows* m_rows = nullptr;
};

} // namespace catalog
} // namespace velmora
