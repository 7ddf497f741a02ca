#pragma once

// The rich-text pieces of the product form until the storefront's HTML editor and SEO dialog come: a
// plain rich-text surface with the editor's interface, the description line of the form, the top bar of a
// full-window editor, and the SEO dialog's entry, which opens nothing yet.

#include "models/commerce/product_records.h"
#include "models/store/seo_records.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QTextEdit;

namespace velmora {

class IconView;

namespace products {

// The editing surface of one description, started with its HTML and its direction.
class HtmlEditorPane : public QWidget {
    Q_OBJECT
public:
    HtmlEditorPane(const QString& initialHtml, bool rtl, QWidget* parent = nullptr);

    // The current HTML, or "" when it holds no content; an untouched description comes back as it was
    // given. The plain surface answers at once (the rich editor to come may take a while, hence the task).
    [[nodiscard]] QCoro::Task<QString> getHtml();
    [[nodiscard]] QTextEdit* surface() const { return m_surface; }

private:
    [[nodiscard]] QString bodyHtml() const;

    QTextEdit* m_surface;
    QString m_lastKnown;
    bool m_ready = false;
    bool m_edited = false;
};

// The line of a long description in the form: its label, whether it has content, and a button to edit.
class HtmlContentField : public QAbstractButton {
    Q_OBJECT
public:
    HtmlContentField(const QString& label, const QString& hint, bool hasContent, std::function<void()> onTap,
                     QWidget* parent = nullptr);

    void setTexts(const QString& label, const QString& hint, bool hasContent);
    [[nodiscard]] QLabel* labelText() const { return m_label; }
    [[nodiscard]] QLabel* hintText() const { return m_hint; }
    [[nodiscard]] bool showsContent() const { return m_hasContent; }

    // An img, video, iframe, table or audio tag, or any text left once the tags and "&nbsp;" are spaces.
    [[nodiscard]] static bool hasContent(const QString& html);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_label;
    QLabel* m_hint;
    IconView* m_action;
    bool m_hasContent = false;
};

// The bar over a full-window editor: its title and a back arrow.
class FullPageEditorTopBar : public QWidget {
    Q_OBJECT
public:
    FullPageEditorTopBar(const QString& title, std::function<void()> onBack, QWidget* parent = nullptr);
    [[nodiscard]] QAbstractButton* backButton() const { return m_back; }
    [[nodiscard]] QLabel* title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QAbstractButton* m_back;
    QLabel* m_title;
};

// The SEO dialog of a product; until it is built it shows nothing and answers nothing.
[[nodiscard]] QCoro::Task<std::optional<SeoItemEntity>> showSeoEditorDialog(QWidget* context,
                                                                            SeoItemEntity item);

} // namespace products
} // namespace velmora
