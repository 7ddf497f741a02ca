#pragma once

// One option group and its values, edited in place in a collapsible card: the names, the type, the
// storefront look and the selection limits of the group; for each value its names, price difference,
// discount, colour or picture where the look shows them, default mark, active switch and order. Every
// change lands at once in the group held by the form's controller; a picked picture waits in the
// controller until the form saves.

#include "models/commerce/option_specification_records.h"
#include "ui/card.h"

#include <QColor>
#include <QCoroTask>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace velmora {

class CustomTextField;
class FitTextLabel;
class WizardDropdown;

namespace catalog {

class ProductOptionsManagerController;
class OptionValueRow;

class ProductOptionGroupEditor : public Panel {
    Q_OBJECT
public:
    struct Options {
        std::function<void()> onRemove;
        std::function<void()> onMoveUp;
        std::function<void()> onMoveDown;
        bool showUsage = false;
    };
    // The group is the one with `groupId` in the controller's list; the controller also hands out the
    // temporary ids and keeps the picked pictures.
    ProductOptionGroupEditor(ProductOptionsManagerController& controller, qint64 groupId, Options options,
                             QWidget* parent = nullptr);

    [[nodiscard]] qint64 groupId() const { return m_groupId; }
    [[nodiscard]] bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    // Draws the group again from its record.
    void redraw();

    // The text of a colour: six hexadecimal digits (opaque) or eight (alpha last), with or without "#".
    [[nodiscard]] static std::optional<QColor> parseColor(const std::optional<QString>& text);
    // A decimal number, with "," read as "."; nothing for a blank or no number.
    [[nodiscard]] static std::optional<double> parseNumber(const QString& text);
    // At most three decimals, without trailing zeros ("0" for nothing or zero).
    [[nodiscard]] static QString num(std::optional<double> number);
    // "#rrggbb" for an opaque colour, else "#rrggbbaa", in lower case.
    [[nodiscard]] static QString colourText(const QColor& colour);

    // The parts tests and the section reach.
    [[nodiscard]] QWidget* titleArea() const { return m_titleArea; }
    [[nodiscard]] FitTextLabel* titleLabel() const { return m_title; }
    [[nodiscard]] WizardDropdown* typeChoice() const { return m_type; }
    [[nodiscard]] WizardDropdown* slotChoice() const { return m_slot; }
    [[nodiscard]] CustomTextField* minField() const { return m_min; }
    [[nodiscard]] CustomTextField* maxField() const { return m_max; }
    [[nodiscard]] QAbstractButton* addValueButton() const { return m_addValue; }
    [[nodiscard]] OptionValueRow* valueRow(qint64 valueId) const { return m_valueRows.value(valueId); }
    [[nodiscard]] QLabel* newBadge() const { return m_newBadge; }
    [[nodiscard]] QLabel* usageBadge() const { return m_usageBadge; }

    // The operations of the value rows.
    void addValue();
    void removeValue(qint64 valueId);
    void moveValue(qint64 valueId, int delta);
    void setDefault(qint64 valueId, bool on);
    void pickPhoto(qint64 valueId);
    void clearPhoto(qint64 valueId);
    void pickColour(qint64 valueId);
    QCoro::Task<> askColour(qint64 valueId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] ProductOptionEntity* group() const;
    [[nodiscard]] ProductOptionValueEntity* value(qint64 valueId) const;
    void renumber();
    void retranslate();
    void setType(qint64 type);

    ProductOptionsManagerController& m_controller;
    qint64 m_groupId;
    Options m_options;
    bool m_expanded;
    QWidget* m_titleArea = nullptr;
    QLabel* m_arrow = nullptr;
    FitTextLabel* m_title = nullptr;
    FitTextLabel* m_typeText = nullptr;
    QLabel* m_newBadge = nullptr;
    QLabel* m_usageBadge = nullptr;
    QWidget* m_body = nullptr;
    CustomTextField* m_nameEn = nullptr;
    CustomTextField* m_nameAr = nullptr;
    WizardDropdown* m_type = nullptr;
    WizardDropdown* m_slot = nullptr;
    CustomTextField* m_min = nullptr;
    CustomTextField* m_max = nullptr;
    QLabel* m_valuesHeading = nullptr;
    QAbstractButton* m_addValue = nullptr;
    QVBoxLayout* m_valuesLayout = nullptr;
    QHash<qint64, OptionValueRow*> m_valueRows;
    QList<QAbstractButton*> m_headerButtons;
};

// One value's row: its text fields keep what the merchant typed across redraws and moves.
class OptionValueRow : public QWidget {
    Q_OBJECT
public:
    OptionValueRow(ProductOptionGroupEditor& editor, ProductOptionsManagerController& controller,
                   qint64 groupId, qint64 valueId, QWidget* parent = nullptr);
    void redraw();
    void retranslate();

    [[nodiscard]] CustomTextField* nameEn() const { return m_nameEn; }
    [[nodiscard]] CustomTextField* nameAr() const { return m_nameAr; }
    [[nodiscard]] CustomTextField* priceDelta() const { return m_price; }
    [[nodiscard]] CustomTextField* discount() const { return m_discount; }
    [[nodiscard]] CustomTextField* colour() const { return m_colour; }
    [[nodiscard]] QAbstractButton* swatch() const { return m_swatch; }
    [[nodiscard]] QAbstractButton* photo() const { return m_photo; }
    [[nodiscard]] QAbstractButton* removePhoto() const { return m_removePhoto; }
    [[nodiscard]] QAbstractButton* defaultMark() const;
    [[nodiscard]] QAbstractButton* activeSwitch() const { return m_active; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] ProductOptionValueEntity* value() const;
    [[nodiscard]] ProductOptionEntity* group() const;
    void loadPhoto();

    ProductOptionGroupEditor& m_editor;
    ProductOptionsManagerController& m_controller;
    qint64 m_groupId;
    qint64 m_valueId;
    CustomTextField* m_nameEn = nullptr;
    CustomTextField* m_nameAr = nullptr;
    CustomTextField* m_price;
    CustomTextField* m_discount;
    CustomTextField* m_colour;
    QAbstractButton* m_swatch;
    QAbstractButton* m_photo;
    QAbstractButton* m_removePhoto;
    QAbstractButton* m_default;      // a checkbox group's mark
    QAbstractButton* m_defaultRadio; // a single-choice group's mark, cleared by a second tap
    QAbstractButton* m_active;
    QLabel* m_defaultLabel;
    QLabel* m_activeLabel;
    QList<QAbstractButton*> m_moveButtons;
    QString m_photoAddress; // the stored picture shown, when fetched
    QPixmap m_storedPhoto;
    bool m_storedPhotoFailed = false;
    bool m_longPressed = false;
};

} // namespace catalog
} // namespace velmora
