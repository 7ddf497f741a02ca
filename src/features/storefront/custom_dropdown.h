#pragma once

// The searchable chooser of the storefront look editors: a compact control showing the current choice
// which, when clicked, opens a sheet from the bottom of the window with a search field, the list of
// choices and a large preview of the choice under the pointer. It owns no data: it reports a click on a
// row and shows whatever its owner passes next. Items are told apart by their text only.

#include <QAbstractButton>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class QLineEdit;
class QListView;
class QHBoxLayout;
class QVBoxLayout;

namespace velmora::storefront {

// The positions of the texts holding the search text, case ignored, in order; all of them for an empty
// search.
[[nodiscard]] QList<qsizetype> itemsMatching(const QStringList& texts, const QString& search);

class DropdownSheet;

// The item-free part: the closed control, the sheet and the search, over hooks that the typed drop-down
// answers.
class CustomDropdownBase : public QAbstractButton {
    Q_OBJECT
public:
    ~CustomDropdownBase() override;

    // Opens the sheet (a click on the control does the same); the search and its list are those the
    // previous opening left.
    void showDropdown();
    [[nodiscard]] bool isOpen() const;
    // The open sheet's search field and list; null while closed.
    [[nodiscard]] QLineEdit* searchField() const;
    [[nodiscard]] QListView* listView() const;
    [[nodiscard]] QWidget* previewPane() const;
    [[nodiscard]] QString searchText() const { return m_search; }
    // The positions of the items the list shows.
    [[nodiscard]] const QList<qsizetype>& visibleItems() const { return m_visible; }
    // Closes the sheet without a choice.
    void closeDropdown();

    // Of the open sheet: the pointer entered the row at `row` of the list, or clicked it.
    void hoverRow(qsizetype row);
    void clickRow(qsizetype row);

protected:
    explicit CustomDropdownBase(QWidget* parent);

    [[nodiscard]] virtual QStringList itemTexts() const = 0;
    [[nodiscard]] virtual std::optional<QString> previewedText() const = 0;
    [[nodiscard]] virtual QWidget* buildRow(qsizetype item, QWidget* parent) const = 0;
    [[nodiscard]] virtual QWidget* buildPreview(QWidget* parent) const = 0;
    [[nodiscard]] virtual QWidget* buildShown(QWidget* parent) const = 0;
    virtual void previewItem(qsizetype item) = 0;
    virtual void previewSelected() = 0;
    virtual void chooseItem(qsizetype item) = 0;

    // After the owner passed a new item list: the list filtered again with the current search.
    void itemsChanged();
    // The closed control shows the current item again.
    void redrawShown();
    // The open sheet's preview and highlights follow the previewed item.
    void redrawPreview();

    void paintEvent(QPaintEvent* event) override;

private:
    void searchChanged(const QString& text);

    QHBoxLayout* m_row = nullptr;
    QWidget* m_shown = nullptr;
    QString m_search;
    QList<qsizetype> m_visible;
    QPointer<DropdownSheet> m_sheet;
    friend class DropdownSheet;
};

// What the owner gives for items of kind T.
template <class T> struct CustomDropdownOptions {
    std::function<QString(const T&)> itemAsString;
    std::function<void(const T&)> onChanged;
    std::function<QWidget*(const T&, QWidget* parent)> itemBuilder;
    std::function<QWidget*(const T&, QWidget* parent)> previewBuilder;
    std::function<QWidget*(const T&, QWidget* parent)> selectedItemBuilder;
};

template <class T> class CustomDropdown final : public CustomDropdownBase {
public:
    CustomDropdown(QList<T> items, std::optional<T> selectedItem, CustomDropdownOptions<T> options,
                   QWidget* parent = nullptr)
        : CustomDropdownBase(parent)
        , m_items(std::move(items))
        , m_selected(std::move(selectedItem))
        , m_options(std::move(options)) {
        // The current item: the list's item of the selected one's text, else the selected one itself.
        if (m_selected) {
            m_shown = *m_selected;
            for (const T& item : m_items)
                if (textOf(item) == textOf(*m_selected)) {
                    m_shown = item;
                    break;
                }
        }
        m_previewed = m_shown;
        itemsChanged();
        redrawShown();
    }

    // The owner's new choices: filtered again with the search text kept.
    void setItems(QList<T> items) {
        m_items = std::move(items);
        itemsChanged();
    }
    // The owner's new choice, shown as it is.
    void setSelectedItem(std::optional<T> item) {
        m_selected = std::move(item);
        m_previewed = m_selected;
        m_shown = m_selected;
        redrawShown();
        redrawPreview();
    }
    [[nodiscard]] const QList<T>& items() const { return m_items; }
    [[nodiscard]] const std::optional<T>& shownItem() const { return m_shown; }
    [[nodiscard]] const std::optional<T>& previewedItem() const { return m_previewed; }

protected:
    QStringList itemTexts() const override {
        QStringList texts;
        texts.reserve(m_items.size());
        for (const T& item : m_items)
            texts.append(textOf(item));
        return texts;
    }
    std::optional<QString> previewedText() const override {
        return m_previewed ? std::optional<QString>(textOf(*m_previewed)) : std::nullopt;
    }
    QWidget* buildRow(qsizetype item, QWidget* parent) const override {
        return m_options.itemBuilder(m_items[item], parent);
    }
    QWidget* buildPreview(QWidget* parent) const override {
        return m_previewed ? m_options.previewBuilder(*m_previewed, parent) : nullptr;
    }
    QWidget* buildShown(QWidget* parent) const override {
        return m_shown ? m_options.selectedItemBuilder(*m_shown, parent) : nullptr;
    }
    void previewItem(qsizetype item) override { m_previewed = m_items[item]; }
    void previewSelected() override { m_previewed = m_selected; }
    void chooseItem(qsizetype item) override {
        const T chosen = m_items[item];
        m_shown = chosen;
        redrawShown();
        if (m_options.onChanged) m_options.onChanged(chosen);
    }

private:
    QString textOf(const T& item) const { return m_options.itemAsString(item); }

    QList<T> m_items;
    std::optional<T> m_selected;
    std::optional<T> m_previewed;
    std::optional<T> m_shown;
    CustomDropdownOptions<T> m_options;
};

} // namespace velmora::storefront
