#include "features/media/image_editor.h"

#include "features/media/emoji_catalog.h"
#include "features/media/full_window_page.h"
#include "features/media/media_look.h"
#include "frame/desktop_window_buttons.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/icon_font.h"
#include "ui/question.h"
#include "ui/wrap_layout.h"

#include <QButtonGroup>
#include <QCoroFuture>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace velmora::media {
namespace image_editor_detail {

// The editor's glyphs (the bundled solid icon font).
constexpr IconGlyph closeIcon = solidIcon(0xF00D);
constexpr IconGlyph doneIcon = solidIcon(0xF00C);
constexpr IconGlyph undoIcon = solidIcon(0xF0E2);
constexpr IconGlyph redoIcon = solidIcon(0xF01E);
constexpr IconGlyph paintIcon = solidIcon(0xF1FC);
constexpr IconGlyph textIcon = solidIcon(0xF031);
constexpr IconGlyph cropIcon = solidIcon(0xF565);
constexpr IconGlyph tuneIcon = solidIcon(0xF1DE);
constexpr IconGlyph filterIcon = solidIcon(0xF0D0);
constexpr IconGlyph blurIcon = solidIcon(0xF043);
constexpr IconGlyph emojiIcon = regularIcon(0xF118);
constexpr IconGlyph rotateIcon = solidIcon(0xF2EA);
constexpr IconGlyph flipIcon = solidIcon(0xF07E);
constexpr IconGlyph ratioIcon = solidIcon(0xF5CB);
constexpr IconGlyph resetIcon = solidIcon(0xF2F9);
constexpr IconGlyph questionIcon = solidIcon(0xF059);

struct ModeEntry {
    PaintMode mode;
    const char* name;
    IconGlyph icon;
};
const ModeEntry paintModes[] = {
    {PaintMode::moveZoom, "Move and zoom", solidIcon(0xF256)},
    {PaintMode::freestyle, "Freestyle", solidIcon(0xF304)},
    {PaintMode::arrow, "Arrow", solidIcon(0xF178)},
    {PaintMode::line, "Line", solidIcon(0xF715)},
    {PaintMode::rectangle, "Rectangle", regularIcon(0xF0C8)},
    {PaintMode::circle, "Circle", regularIcon(0xF111)},
    {PaintMode::dashLine, "Dash line", solidIcon(0xF141)},
    {PaintMode::polygon, "Polygon", solidIcon(0xF5EE)},
    {PaintMode::pixelate, "Pixelate", solidIcon(0xF00A)},
    {PaintMode::blur, "Blur", solidIcon(0xF043)},
    {PaintMode::eraser, "Eraser", solidIcon(0xF12D)},
};

const QColor paintColors[] = {Qt::white,        Qt::black,        QColor(0xF44336), QColor(0xFF9800),
                              QColor(0xFFEB3B), QColor(0x4CAF50), QColor(0x2196F3), QColor(0x9C27B0)};

struct RatioEntry {
    ImageEditor::CropRatio ratio;
    const char* name;
    qreal value; // width over height; 0 free, -1 the picture's own
};
const RatioEntry ratios[] = {
    {ImageEditor::CropRatio::free, "Free", 0},
    {ImageEditor::CropRatio::original, "Original", -1},
    {ImageEditor::CropRatio::square, "1*1", 1},
    {ImageEditor::CropRatio::fourThree, "4*3", 4.0 / 3},
    {ImageEditor::CropRatio::threeFour, "3*4", 3.0 / 4},
    {ImageEditor::CropRatio::sixteenNine, "16*9", 16.0 / 9},
    {ImageEditor::CropRatio::nineSixteen, "9*16", 9.0 / 16},
};

constexpr int maxBlurSlider = 100;

// The bars' buttons: light on the dark surface, the chosen one filled with the primary colour.
ButtonLook barLook() {
    ButtonLook bar = flatButtonLook(look::editorOnSurface);
    bar.radius = look::editorButtonRadius;
    bar.paddingX = bar.paddingY = look::editorButtonPadding;
    bar.hoverFill = look::editorSurfaceHigh;
    bar.checkedFill = look::editorPrimary;
    bar.checkedText = look::editorOnPrimary;
    bar.disabledText = look::editorOutline;
    return bar;
}

QToolButton* barButton(IconGlyph icon, const QString& tip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setIcon(iconPixmap(icon, look::editorBarIcon, look::editorOnSurface));
    button->setIconSize(QSize(int(look::editorBarIcon), int(look::editorBarIcon)));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setCursor(Qt::PointingHandCursor);
    applyButtonLook(button, barLook());
    return button;
}

QToolButton* toolButton(IconGlyph icon, const QString& text, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setIcon(iconPixmap(icon, look::editorToolIcon, look::editorOnSurface));
    button->setIconSize(QSize(int(look::editorToolIcon), int(look::editorToolIcon)));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFont(look::editorToolFont());
    button->setMinimumSize(look::editorToolWidth, look::editorToolHeight);
    button->setCursor(Qt::PointingHandCursor);
    applyButtonLook(button, barLook());
    return button;
}

QToolButton* chip(const QString& text, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setFont(look::editorChipFont());
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    applyButtonLook(button, barLook());
    return button;
}

QToolButton* swatch(const QColor& color, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setCheckable(true);
    button->setFixedSize(look::editorSwatch, look::editorSwatch);
    applyButtonLook(button, {.fill = color,
                             .border = look::editorOutline,
                             .borderWidth = look::editorSwatchBorder,
                             .radius = look::editorSwatch / 2,
                             .checkedBorder = look::editorPrimary,
                             .checkedBorderWidth = look::editorSwatchChosenBorder});
    return button;
}

// The colour swatches of a bar in one exclusive group, the present colour chosen.
void addSwatches(QHBoxLayout* line, QWidget* parent, const QColor& present,
                 const std::function<void(QColor)>& chosen) {
    auto* group = new QButtonGroup(parent);
    for (const QColor& colour : paintColors) {
        auto* button = swatch(colour, parent);
        button->setChecked(colour == present);
        group->addButton(button);
        QObject::connect(button, &QToolButton::clicked, parent, [chosen, colour] { chosen(colour); });
        line->addWidget(button);
    }
}

// A tool's bar of rows and the column that holds them.
QWidget* barOfRows(QVBoxLayout** column) {
    auto* bar = new QWidget;
    auto* rows = new QVBoxLayout(bar);
    rows->setContentsMargins(0, look::editorBarPadding, 0, look::editorBarPadding);
    *column = rows;
    return bar;
}

// A horizontally scrolling row for a bar's many entries.
QScrollArea* scrollingRow(QWidget* content, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    content->setStyleSheet(QStringLiteral("background: transparent;"));
    return scroll;
}

QSlider* bar(int from, int to, QWidget* parent) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(from, to);
    slider->setStyleSheet(
        QStringLiteral("QSlider::groove:horizontal { height: 4px; background: %1; border-radius: 2px; }"
                       "QSlider::sub-page:horizontal { background: %2; border-radius: 2px; }"
                       "QSlider::handle:horizontal { background: %2; width: 18px; margin: -7px 0;"
                       " border-radius: 9px; }")
            .arg(look::css(look::editorOutline), look::css(look::editorPrimary)));
    return slider;
}

QWidget* row(QWidget* parent, QHBoxLayout** layout) {
    auto* widget = new QWidget(parent);
    auto* line = new QHBoxLayout(widget);
    line->setContentsMargins(look::editorBarPadding, 0, look::editorBarPadding, 0);
    line->setSpacing(look::editorBarPadding);
    *layout = line;
    return widget;
}

qreal ratioValue(ImageEditor::CropRatio ratio, QSizeF oriented) {
    for (const RatioEntry& entry : ratios)
        if (entry.ratio == ratio)
            return entry.value < 0 ? (oriented.height() > 0 ? oriented.width() / oriented.height() : 0)
                                   : entry.value;
    return 0;
}

// The largest rectangle of the ratio inside `bounds`, centred on `centre` as far as the bounds allow.
QRectF largestWithRatio(const QRectF& bounds, qreal ratio, QPointF centre) {
    QSizeF size = bounds.size();
    if (ratio > 0) {
        if (size.width() / size.height() > ratio)
            size.setWidth(size.height() * ratio);
        else
            size.setHeight(size.width() / ratio);
    }
    QRectF r(QPointF(0, 0), size);
    r.moveCenter(centre);
    if (r.left() < bounds.left()) r.moveLeft(bounds.left());
    if (r.right() > bounds.right()) r.moveRight(bounds.right());
    if (r.top() < bounds.top()) r.moveTop(bounds.top());
    if (r.bottom() > bounds.bottom()) r.moveBottom(bounds.bottom());
    return r;
}

QRectF wholeOf(const EditState& state, QSize picture) {
    return QRectF(QPointF(0, 0), QSizeF(orientedSize(state, picture)));
}

} // namespace image_editor_detail

// ---- ImageEditor -----------------------------------------------------------------------------------------

ImageEditor::ImageEditor(QByteArray imageBytes, DoneCallback onDone, QWidget* parent)
    : QWidget(parent)
    , m_bytes(std::move(imageBytes))
    , m_onDone(std::move(onDone))
    , m_format(getOutputFormatFromBytes(m_bytes))
    , m_picture(QImage::fromData(m_bytes)) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    paintColor = Qt::white;
    textDraft.color = Qt::white;
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new DesktopWindowButtons(false, this));

    buildBars();
    page->addWidget(m_topBar);
    m_canvas = new EditorCanvas(this);
    page->addWidget(m_canvas, 1);
    if (m_picture.isNull()) {
        m_unreadable = new QLabel(QStringLiteral("This picture cannot be opened"), m_canvas);
        m_unreadable->setStyleSheet(
            QStringLiteral("color: %1;").arg(look::css(look::editorOnSurfaceVariant)));
        m_unreadable->setAlignment(Qt::AlignCenter);
        auto* centre = new QVBoxLayout(m_canvas);
        centre->addWidget(m_unreadable);
    }
    page->addWidget(m_bars);

    m_veil = new QWidget(this);
    m_veil->setAttribute(Qt::WA_StyledBackground);
    m_veil->setStyleSheet(QStringLiteral("background: %1;").arg(look::css(look::editorVeil)));
    auto* veilText = new QLabel(QStringLiteral("Changes are being applied"), m_veil);
    veilText->setObjectName(QStringLiteral("veilText"));
    veilText->setFont(look::editorVeilFont());
    veilText->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(look::css(look::editorOnSurface)));
    veilText->setAlignment(Qt::AlignCenter);
    auto* veilLayout = new QVBoxLayout(m_veil);
    veilLayout->addWidget(veilText);
    m_veil->hide();
    refresh();
}

const EditState& ImageEditor::shownState() const {
    return m_pending ? *m_pending : m_history.current();
}

void ImageEditor::buildBars() {
    using namespace image_editor_detail;
    QHBoxLayout* top = nullptr;
    m_topBar = row(this, &top);
    m_topBar->setFixedHeight(look::editorBarHeight);
    auto* close = barButton(closeIcon, QStringLiteral("Close"), m_topBar);
    close->setObjectName(QStringLiteral("closeButton"));
    connect(close, &QToolButton::clicked, this, [this] {
        if (m_tool != Tool::none)
            leaveTool();
        else
            requestClose();
    });
    m_undo = barButton(undoIcon, QStringLiteral("Undo"), m_topBar);
    m_undo->setObjectName(QStringLiteral("undoButton"));
    connect(m_undo, &QToolButton::clicked, this, &ImageEditor::undo);
    m_redo = barButton(redoIcon, QStringLiteral("Redo"), m_topBar);
    m_redo->setObjectName(QStringLiteral("redoButton"));
    connect(m_redo, &QToolButton::clicked, this, &ImageEditor::redo);
    m_done = barButton(doneIcon, QStringLiteral("Done"), m_topBar);
    m_done->setObjectName(QStringLiteral("doneButton"));
    connect(m_done, &QToolButton::clicked, this, [this] {
        if (m_tool != Tool::none)
            applyTool();
        else
            QCoro::connect(finish(), this, [] {});
    });
    top->addWidget(close);
    top->addStretch();
    top->addWidget(m_undo);
    top->addWidget(m_redo);
    top->addStretch();
    top->addWidget(m_done);

    m_bars = new QStackedWidget(this);
    m_bars->addWidget(buildMainTools());
    m_bars->addWidget(buildPaintBar());
    m_bars->addWidget(buildTextBar());
    m_bars->addWidget(buildCropBar());
    m_bars->addWidget(buildTuneBar());
    m_bars->addWidget(buildFilterBar());
    m_bars->addWidget(buildBlurBar());
    m_bars->addWidget(buildEmojiBar());
}

QWidget* ImageEditor::buildMainTools() {
    using namespace image_editor_detail;
    auto* content = new QWidget;
    auto* line = new QHBoxLayout(content);
    line->setContentsMargins(look::editorBarPadding, look::editorBarPadding, look::editorBarPadding,
                             look::editorBarPadding);
    line->addStretch();
    const std::pair<Tool, std::pair<IconGlyph, const char*>> tools[] = {
        {Tool::paint, {paintIcon, "Paint"}},      {Tool::text, {textIcon, "Text"}},
        {Tool::crop, {cropIcon, "Crop/ Rotate"}}, {Tool::tune, {tuneIcon, "Tune"}},
        {Tool::filter, {filterIcon, "Filter"}},   {Tool::blur, {blurIcon, "Blur"}},
        {Tool::emoji, {emojiIcon, "Emoji"}},
    };
    for (const auto& [tool, look] : tools) {
        auto* button = toolButton(look.first, QString::fromLatin1(look.second), content);
        button->setObjectName(QStringLiteral("tool_") + QString::fromLatin1(look.second));
        connect(button, &QToolButton::clicked, this, [this, tool] { openTool(tool); });
        line->addWidget(button);
    }
    line->addStretch();
    return scrollingRow(content, this);
}

QWidget* ImageEditor::buildPaintBar() {
    using namespace image_editor_detail;
    QVBoxLayout* column = nullptr;
    auto* bar = barOfRows(&column);
    auto* modes = new QWidget;
    auto* modeLine = new QHBoxLayout(modes);
    auto* group = new QButtonGroup(bar);
    for (const ModeEntry& entry : paintModes) {
        auto* button = toolButton(entry.icon, QString::fromLatin1(entry.name), modes);
        button->setCheckable(true);
        button->setChecked(entry.mode == m_paintMode);
        button->setObjectName(QStringLiteral("mode_") + QString::fromLatin1(entry.name));
        group->addButton(button);
        connect(button, &QToolButton::clicked, this, [this, mode = entry.mode] { setPaintMode(mode); });
        modeLine->addWidget(button);
    }
    column->addWidget(scrollingRow(modes, bar));
    QHBoxLayout* settings = nullptr;
    auto* settingsRow = row(bar, &settings);
    addSwatches(settings, settingsRow, paintColor, [this](QColor colour) { paintColor = colour; });
    auto* width = image_editor_detail::bar(2, 40, settingsRow);
    width->setValue(int(paintWidth));
    width->setToolTip(QStringLiteral("Stroke width"));
    connect(width, &QSlider::valueChanged, this, [this](int value) { paintWidth = value; });
    settings->addWidget(width, 1);
    column->addWidget(settingsRow);
    return bar;
}

QWidget* ImageEditor::buildTextBar() {
    using namespace image_editor_detail;
    QVBoxLayout* column = nullptr;
    auto* bar = barOfRows(&column);
    QHBoxLayout* first = nullptr;
    auto* firstRow = row(bar, &first);
    m_textField = new QLineEdit(firstRow);
    m_textField->setObjectName(QStringLiteral("textField"));
    m_textField->setPlaceholderText(QStringLiteral("Enter text"));
    m_textField->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: %2; border: 1px solid %3;"
                                              " border-radius: 6px; padding: 6px; }")
                                   .arg(look::css(look::editorOnSurface), look::css(look::editorSurfaceHigh),
                                        look::css(look::editorOutline)));
    connect(m_textField, &QLineEdit::returnPressed, this, &ImageEditor::applyTool);
    first->addWidget(m_textField, 1);
    auto* align = barButton(solidIcon(0xF037), QStringLiteral("Alignment"), firstRow);
    connect(align, &QToolButton::clicked, this, [this, align] {
        const Qt::Alignment next = textDraft.alignment == Qt::AlignLeft      ? Qt::AlignHCenter
                                   : textDraft.alignment == Qt::AlignHCenter ? Qt::AlignRight
                                                                             : Qt::AlignLeft;
        textDraft.alignment = next;
        const IconGlyph glyph = next == Qt::AlignLeft    ? solidIcon(0xF036)
                                : next == Qt::AlignRight ? solidIcon(0xF038)
                                                         : solidIcon(0xF037);
        align->setIcon(iconPixmap(glyph, look::editorBarIcon, look::editorOnSurface));
    });
    first->addWidget(align);
    auto* background = barButton(solidIcon(0xF575), QStringLiteral("Background mode"), firstRow);
    connect(background, &QToolButton::clicked, this,
            [this] { textDraft.background = TextBackground((int(textDraft.background) + 1) % 4); });
    first->addWidget(background);
    column->addWidget(firstRow);
    QHBoxLayout* second = nullptr;
    auto* secondRow = row(bar, &second);
    addSwatches(second, secondRow, textDraft.color, [this](QColor colour) { textDraft.color = colour; });
    auto* scale = image_editor_detail::bar(50, 300, secondRow);
    scale->setValue(100);
    scale->setToolTip(QStringLiteral("Font scale"));
    connect(scale, &QSlider::valueChanged, this, [this](int value) { textDraft.fontScale = value / 100.0; });
    second->addWidget(scale, 1);
    column->addWidget(secondRow);
    return bar;
}

QWidget* ImageEditor::buildCropBar() {
    using namespace image_editor_detail;
    QVBoxLayout* column = nullptr;
    auto* bar = barOfRows(&column);
    auto* ratioContent = new QWidget;
    auto* ratioLine = new QHBoxLayout(ratioContent);
    ratioLine->addStretch();
    auto* group = new QButtonGroup(bar);
    for (const RatioEntry& entry : ratios) {
        auto* button = chip(QString::fromLatin1(entry.name), ratioContent);
        button->setObjectName(QStringLiteral("ratio_") + QString::fromLatin1(entry.name));
        button->setChecked(entry.ratio == m_ratio);
        group->addButton(button);
        connect(button, &QToolButton::clicked, this, [this, ratio = entry.ratio] { setCropRatio(ratio); });
        ratioLine->addWidget(button);
    }
    ratioLine->addStretch();
    auto* ratioRow = scrollingRow(ratioContent, bar);
    ratioRow->setObjectName(QStringLiteral("ratioRow"));
    ratioRow->hide();
    column->addWidget(ratioRow);
    QHBoxLayout* tools = nullptr;
    auto* toolsRow = row(bar, &tools);
    tools->addStretch();
    auto* rotate = toolButton(rotateIcon, QStringLiteral("Rotate"), toolsRow);
    connect(rotate, &QToolButton::clicked, this, &ImageEditor::rotateLeftInCrop);
    auto* flipButton = toolButton(flipIcon, QStringLiteral("Flip"), toolsRow);
    connect(flipButton, &QToolButton::clicked, this, &ImageEditor::flipInCrop);
    auto* ratio = toolButton(ratioIcon, QStringLiteral("Ratio"), toolsRow);
    ratio->setCheckable(true);
    connect(ratio, &QToolButton::toggled, ratioRow, &QWidget::setVisible);
    auto* reset = toolButton(resetIcon, QStringLiteral("Reset"), toolsRow);
    connect(reset, &QToolButton::clicked, this, &ImageEditor::resetCrop);
    for (QToolButton* button : {rotate, flipButton, ratio, reset})
        tools->addWidget(button);
    tools->addStretch();
    column->addWidget(toolsRow);
    return bar;
}

QWidget* ImageEditor::buildTuneBar() {
    using namespace image_editor_detail;
    QVBoxLayout* column = nullptr;
    auto* bar = barOfRows(&column);
    QHBoxLayout* sliderLine = nullptr;
    auto* sliderRow = row(bar, &sliderLine);
    m_tuneSlider = image_editor_detail::bar(-100, 100, sliderRow);
    m_tuneSlider->setObjectName(QStringLiteral("tuneSlider"));
    connect(m_tuneSlider, &QSlider::valueChanged, this,
            [this](int value) { setTune(m_tuneIndex, value / 100.0f); });
    sliderLine->addWidget(m_tuneSlider);
    column->addWidget(sliderRow);
    auto* names = new QWidget;
    auto* nameLine = new QHBoxLayout(names);
    nameLine->addStretch();
    auto* group = new QButtonGroup(bar);
    for (int i = 0; i < tuneNames().size(); ++i) {
        auto* button = chip(tuneNames()[i], names);
        button->setObjectName(QStringLiteral("tune_") + tuneNames()[i]);
        button->setChecked(i == 0);
        group->addButton(button);
        connect(button, &QToolButton::clicked, this, [this, i] {
            m_tuneIndex = i;
            TuneValues values = shownState().tune;
            const QSignalBlocker quiet(m_tuneSlider);
            m_tuneSlider->setValue(int(std::lround(tuneValue(values, i) * 100)));
        });
        nameLine->addWidget(button);
    }
    nameLine->addStretch();
    column->addWidget(scrollingRow(names, bar));
    return bar;
}

QWidget* ImageEditor::buildFilterBar() {
    using namespace image_editor_detail;
    auto* content = new QWidget;
    auto* line = new QHBoxLayout(content);
    line->setContentsMargins(look::editorBarPadding, look::editorBarPadding, look::editorBarPadding,
                             look::editorBarPadding);
    const QImage thumb = m_picture.isNull()
                             ? QImage()
                             : m_picture.scaled(look::editorFilterThumb, look::editorFilterThumb,
                                                Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    auto* group = new QButtonGroup(content);
    for (int i = 0; i < filterNames().size(); ++i) {
        auto* button = chip(filterNames()[i], content);
        button->setObjectName(QStringLiteral("filter_") + filterNames()[i]);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        if (!thumb.isNull()) {
            button->setIcon(QPixmap::fromImage(applyColorMatrix(thumb, filterMatrix(i))));
            button->setIconSize(QSize(look::editorFilterThumb, look::editorFilterThumb));
        }
        button->setChecked(i == 0);
        group->addButton(button);
        connect(button, &QToolButton::clicked, this, [this, i] { setFilter(i); });
        line->addWidget(button);
    }
    return scrollingRow(content, this);
}

QWidget* ImageEditor::buildBlurBar() {
    using namespace image_editor_detail;
    QHBoxLayout* line = nullptr;
    auto* bar = row(this, &line);
    line->setContentsMargins(look::editorBarPadding * 2, look::editorBarPadding * 2,
                             look::editorBarPadding * 2, look::editorBarPadding * 2);
    m_blurSlider = image_editor_detail::bar(0, maxBlurSlider, bar);
    m_blurSlider->setObjectName(QStringLiteral("blurSlider"));
    connect(m_blurSlider, &QSlider::valueChanged, this, [this](int value) {
        // The slider's full travel blurs by a fiftieth of the picture's longer side.
        const int longer = std::max(m_picture.width(), m_picture.height());
        setBlur(int(std::lround(value / qreal(maxBlurSlider) * longer / 50.0)));
    });
    line->addWidget(m_blurSlider);
    return bar;
}

QWidget* ImageEditor::buildEmojiBar() {
    using namespace image_editor_detail;
    auto* bar = new QWidget;
    bar->setFixedHeight(look::editorEmojiPanelHeight);
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(look::editorBarPadding, look::editorBarPadding, look::editorBarPadding,
                               look::editorBarPadding);
    m_emojiSearch = new QLineEdit(bar);
    m_emojiSearch->setObjectName(QStringLiteral("emojiSearch"));
    m_emojiSearch->setPlaceholderText(QStringLiteral("Search emoji"));
    m_emojiSearch->setClearButtonEnabled(true);
    m_emojiSearch->setStyleSheet(m_textField ? m_textField->styleSheet() : QString());
    connect(m_emojiSearch, &QLineEdit::textChanged, this, &ImageEditor::refreshEmojiGrid);
    column->addWidget(m_emojiSearch);
    auto* categories = new QWidget;
    auto* categoryLine = new QHBoxLayout(categories);
    auto* group = new QButtonGroup(bar);
    auto* recent = chip(QStringLiteral("Recent"), categories);
    recent->setObjectName(QStringLiteral("emojiRecent"));
    group->addButton(recent);
    connect(recent, &QToolButton::clicked, this, [this] {
        m_emojiCategory = -1;
        refreshEmojiGrid();
    });
    categoryLine->addWidget(recent);
    for (int i = 0; i < emojiCategories().size(); ++i) {
        auto* button = chip(emojiCategories()[i], categories);
        button->setChecked(i == m_emojiCategory);
        group->addButton(button);
        connect(button, &QToolButton::clicked, this, [this, i] {
            m_emojiCategory = i;
            refreshEmojiGrid();
        });
        categoryLine->addWidget(button);
    }
    column->addWidget(scrollingRow(categories, bar));
    m_emojiGrid = new QWidget;
    new WrapLayout(m_emojiGrid, 2, 2);
    auto* scroll = new QScrollArea(bar);
    scroll->setWidget(m_emojiGrid);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    column->addWidget(scroll, 1);
    refreshEmojiGrid();
    return bar;
}

void ImageEditor::refreshEmojiGrid() {
    if (!m_emojiGrid) return;
    QLayout* layout = m_emojiGrid->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QStringList shown;
    if (m_emojiCategory < 0 && m_emojiSearch->text().trimmed().isEmpty())
        shown = recentEmoji();
    else
        for (const EmojiEntry& entry : emojiMatching(std::max(0, m_emojiCategory), m_emojiSearch->text()))
            shown << entry.emoji;
    for (const QString& emoji : shown) {
        auto* button = new QToolButton(m_emojiGrid);
        button->setText(emoji);
        button->setFont(emojiFont());
        QFont font = emojiFont();
        font.setPixelSize(look::editorEmojiCell * 2 / 3);
        button->setFont(font);
        button->setFixedSize(look::editorEmojiCell, look::editorEmojiCell);
        applyButtonLook(button, image_editor_detail::barLook());
        button->setProperty("emoji", emoji);
        connect(button, &QToolButton::clicked, this, [this, emoji] { addEmoji(emoji); });
        layout->addWidget(button);
    }
}

void ImageEditor::refresh() {
    const bool editable = !m_picture.isNull() && !m_busy;
    const bool stepsAllowed = m_tool == Tool::none || m_tool == Tool::paint;
    m_undo->setEnabled(editable && stepsAllowed && m_history.canUndo());
    m_redo->setEnabled(editable && stepsAllowed && m_history.canRedo());
    m_done->setEnabled(editable);
    for (QWidget* child : m_bars->widget(0)->findChildren<QToolButton*>())
        child->setEnabled(editable);
    m_bars->setCurrentIndex(int(m_tool));
    m_canvas->update();
}

void ImageEditor::openTool(Tool tool) {
    if (m_picture.isNull() || m_busy) return;
    m_tool = tool;
    m_pending.reset();
    if (tool == Tool::crop || tool == Tool::tune || tool == Tool::filter || tool == Tool::blur)
        m_pending = m_history.current();
    if (tool == Tool::crop) m_ratio = CropRatio::free;
    if (tool == Tool::tune) {
        TuneValues values = m_history.current().tune;
        const QSignalBlocker quiet(m_tuneSlider);
        m_tuneSlider->setValue(int(std::lround(tuneValue(values, m_tuneIndex) * 100)));
    }
    if (tool == Tool::blur) {
        const QSignalBlocker quiet(m_blurSlider);
        const int longer = std::max(1, std::max(m_picture.width(), m_picture.height()));
        m_blurSlider->setValue(int(std::lround(m_history.current().blurRadius * 50.0 *
                                               image_editor_detail::maxBlurSlider / longer)));
    }
    if (tool == Tool::text) {
        m_textField->clear();
        m_textField->setFocus();
    }
    if (tool == Tool::emoji) {
        m_emojiSearch->clear();
        refreshEmojiGrid();
    }
    m_canvas->resetView();
    refresh();
}

void ImageEditor::applyTool() {
    if (m_tool == Tool::text) {
        const QString text = m_textField->text().trimmed();
        if (!text.isEmpty()) addText(text);
    }
    if (m_pending) {
        const EditState next = *m_pending;
        m_pending.reset();
        m_history.commit(next);
    }
    m_tool = Tool::none;
    m_canvas->resetView();
    m_canvas->invalidate();
    refresh();
    setFocus();
}

void ImageEditor::leaveTool() {
    m_pending.reset();
    m_tool = Tool::none;
    m_canvas->resetView();
    m_canvas->invalidate();
    refresh();
    setFocus();
}

void ImageEditor::setPaintMode(PaintMode mode) {
    m_paintMode = mode;
    for (auto* button : m_bars->widget(int(Tool::paint))->findChildren<QToolButton*>())
        if (button->objectName().startsWith(QStringLiteral("mode_")))
            for (const auto& entry : image_editor_detail::paintModes)
                if (entry.mode == mode && button->objectName().endsWith(QString::fromLatin1(entry.name)))
                    button->setChecked(true);
}

void ImageEditor::setCropRatio(CropRatio ratio) {
    if (!m_pending) return;
    m_ratio = ratio;
    const QRectF whole = image_editor_detail::wholeOf(*m_pending, m_picture.size());
    const qreal value = image_editor_detail::ratioValue(ratio, whole.size());
    const QRectF present = keptRect(*m_pending, m_picture.size());
    if (value > 0) m_pending->crop = image_editor_detail::largestWithRatio(whole, value, present.center());
    m_canvas->update();
}

void ImageEditor::rotateLeftInCrop() {
    if (!m_pending) return;
    rotateLeft(*m_pending, m_picture.size());
    m_canvas->invalidate();
}

void ImageEditor::flipInCrop() {
    if (!m_pending) return;
    flip(*m_pending, m_picture.size());
    m_canvas->invalidate();
}

void ImageEditor::resetCrop() {
    if (!m_pending) return;
    // The layers go back with the picture to its first orientation.
    EditState& state = *m_pending;
    const QTransform back = state.orientation.inverted();
    for (Layer& layer : state.layers) {
        if (auto* stroke = std::get_if<Stroke>(&layer))
            for (QPolygonF& piece : stroke->pieces)
                piece = back.map(piece);
        else if (auto* text = std::get_if<TextLayer>(&layer))
            text->placement = text->placement * back;
        else if (auto* emoji = std::get_if<EmojiLayer>(&layer))
            emoji->placement = emoji->placement * back;
    }
    state.orientation = QTransform();
    state.crop = QRectF();
    m_ratio = CropRatio::free;
    m_canvas->invalidate();
}

void ImageEditor::setTune(int index, float value) {
    if (!m_pending) return;
    tuneValue(m_pending->tune, index) = value;
    m_canvas->invalidate();
}

void ImageEditor::setFilter(int index) {
    if (!m_pending) return;
    m_pending->filter = index;
    m_canvas->invalidate();
}

void ImageEditor::setBlur(int radius) {
    if (!m_pending) return;
    m_pending->blurRadius = radius;
    m_canvas->invalidate();
}

void ImageEditor::addText(const QString& text) {
    EditState next = m_history.current();
    TextLayer layer = textDraft;
    layer.text = text;
    layer.placement = QTransform::fromTranslate(keptRect(next, m_picture.size()).center().x(),
                                                keptRect(next, m_picture.size()).center().y());
    const qreal fit = keptRect(next, m_picture.size()).width() / 1000.0;
    layer.placement.scale(std::max(0.25, fit), std::max(0.25, fit));
    next.layers.append(layer);
    commit(next);
}

void ImageEditor::addEmoji(const QString& emoji) {
    EditState next = m_history.current();
    EmojiLayer layer;
    layer.emoji = emoji;
    const QRectF kept = keptRect(next, m_picture.size());
    const qreal fit = std::max(0.25, std::min(kept.width(), kept.height()) / 400.0);
    layer.placement = QTransform::fromTranslate(kept.center().x(), kept.center().y()).scale(fit, fit);
    next.layers.append(layer);
    rememberEmoji(emoji);
    m_tool = Tool::none;
    commit(next);
}

void ImageEditor::commit(EditState next) {
    m_pending.reset();
    m_history.commit(next);
    m_canvas->invalidate();
    refresh();
}

void ImageEditor::setPending(const EditState& next) {
    m_pending = next;
    m_canvas->update();
}

void ImageEditor::undo() {
    if (m_busy || !m_history.undo()) return;
    m_canvas->invalidate();
    refresh();
}

void ImageEditor::redo() {
    if (m_busy || !m_history.redo()) return;
    m_canvas->invalidate();
    refresh();
}

void ImageEditor::requestClose() {
    if (m_busy || m_asking) return;
    if (!m_history.canUndo()) {
        closePage();
        return;
    }
    m_asking = true;
    // The editor's own words, in English as all of its texts.
    QCoro::connect(ask(this, {.icon = image_editor_detail::questionIcon,
                              .title = QStringLiteral("Close Image Editor?"),
                              .text = QStringLiteral("Are you sure you want to close the Image Editor? Your "
                                                     "changes will not be saved."),
                              .words = {.yes = QStringLiteral("OK"), .no = QStringLiteral("Cancel")},
                              .name = QStringLiteral("closeQuestion")}),
                   this, [this](const QuestionAnswer& answer) {
                       m_asking = false;
                       if (answer.yes)
                           closePage();
                       else
                           setFocus();
                   });
}

QCoro::Task<> ImageEditor::finish() {
    if (m_busy || m_picture.isNull() || m_tool != Tool::none) co_return;
    m_busy = true;
    m_veil->setGeometry(rect());
    m_veil->show();
    m_veil->raise();
    refresh();
    QPointer<ImageEditor> self(this);
    // The future is made in a statement of its own: a temporary holding copies inside a co_await
    // expression is destroyed twice by this compiler.
    QFuture<QByteArray> rendering =
        QtConcurrent::run([state = m_history.current(), picture = m_picture, format = m_format] {
            return encodeEditedPicture(finishedEditedPicture(renderEdit(state, picture)), format);
        });
    const QByteArray result = co_await rendering;
    if (!self) co_return;
    DoneCallback onDone = std::exchange(m_onDone, {});
    if (onDone) co_await onDone(result);
    if (!self) co_return;
    m_veil->hide();
    m_busy = false;
    closePage();
}

void ImageEditor::closePage() {
    emit closed();
    closeFullWindowPage(this);
}

void ImageEditor::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (m_busy) return;
        if (m_tool != Tool::none)
            leaveTool();
        else
            requestClose();
        return;
    }
    if (event->matches(QKeySequence::Undo)) return undo();
    if (event->matches(QKeySequence::Redo)) return redo();
    QWidget::keyPressEvent(event);
}

// The page's ground, and the surface of the top bar and of the tools' bars under the picture.
void ImageEditor::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), look::editorBackground);
    painter.fillRect(m_topBar->geometry(), look::editorSurface);
    painter.fillRect(m_bars->geometry(), look::editorSurface);
}

void ImageEditor::resizeEvent(QResizeEvent*) {
    m_veil->setGeometry(rect());
}

// ---- EditorCanvas ----------------------------------------------------------------------------------------

EditorCanvas::EditorCanvas(ImageEditor* editor)
    : QWidget(editor)
    , m_editor(editor) {
    setMouseTracking(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const QImage& picture = editor->picture();
    // The canvas draws a copy at most this large; the result is rendered from the full picture.
    constexpr int previewSide = 1600;
    if (picture.width() > previewSide || picture.height() > previewSide) {
        m_preview = picture.scaled(previewSide, previewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        m_previewScale = qreal(m_preview.width()) / picture.width();
    } else {
        m_preview = picture;
    }
}

void EditorCanvas::resetView() {
    m_zoom = 1;
    m_pan = {};
    m_live.clear();
    m_grab = Grab::none;
    update();
}

void EditorCanvas::invalidate() {
    update();
}

const QImage& EditorCanvas::adjustedPreview() {
    EditState key = m_editor->shownState();
    key.layers.clear();
    key.crop = QRectF();
    if (!m_adjustedFor || *m_adjustedFor != key) {
        m_adjusted = adjustedPicture(key, m_preview, m_previewScale);
        m_adjustedFor = key;
    }
    return m_adjusted;
}

QTransform EditorCanvas::viewTransform() const {
    const EditState& state = m_editor->shownState();
    const QSize picture = m_editor->picture().size();
    const QRectF shown = m_editor->tool() == ImageEditor::Tool::crop
                             ? image_editor_detail::wholeOf(state, picture)
                             : keptRect(state, picture);
    if (shown.isEmpty()) return {};
    const qreal margin = look::editorCanvasMargin;
    const qreal s =
        std::min((width() - 2 * margin) / shown.width(), (height() - 2 * margin) / shown.height()) * m_zoom;
    const QPointF centre = QRectF(rect()).center() + m_pan;
    QTransform view;
    view.translate(centre.x(), centre.y());
    view.scale(std::max(s, 0.0001), std::max(s, 0.0001));
    view.translate(-shown.center().x(), -shown.center().y());
    return view;
}

QPointF EditorCanvas::toPicture(QPointF canvasPoint) const {
    return viewTransform().inverted().map(canvasPoint);
}

void EditorCanvas::paintEvent(QPaintEvent*) {
    if (m_preview.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const EditState& state = m_editor->shownState();
    const QSize picture = m_editor->picture().size();
    const bool cropping = m_editor->tool() == ImageEditor::Tool::crop;
    const QTransform view = viewTransform();
    const QRectF whole = image_editor_detail::wholeOf(state, picture);
    const QRectF kept = keptRect(state, picture);
    const QImage& adjusted = adjustedPreview();
    painter.setTransform(view);
    if (!cropping) painter.setClipRect(kept);
    painter.drawImage(whole, adjusted);
    QList<Layer> layers = state.layers;
    if (!m_live.isEmpty() && m_grab != Grab::erase) {
        Stroke live;
        live.mode = m_editor->paintMode();
        live.color = m_editor->paintColor;
        live.width = m_editor->paintWidth;
        live.pieces = shapePieces(live.mode, m_live, live.width);
        layers.append(live);
    }
    paintLayers(painter, layers, adjusted, m_previewScale);
    painter.setClipping(false);
    if (!cropping) return;

    // The crop frame: the rest shaded, the frame, its thirds and its handles, in canvas pixels.
    painter.resetTransform();
    const QRectF frame = view.mapRect(kept);
    QPainterPath shade;
    shade.addRect(view.mapRect(whole));
    shade.addRect(frame);
    painter.fillPath(shade, look::editorCropShade);
    painter.setPen(QPen(look::editorOnSurface, 1));
    for (int i = 1; i < 3; ++i) {
        painter.drawLine(QPointF(frame.left() + frame.width() * i / 3, frame.top()),
                         QPointF(frame.left() + frame.width() * i / 3, frame.bottom()));
        painter.drawLine(QPointF(frame.left(), frame.top() + frame.height() * i / 3),
                         QPointF(frame.right(), frame.top() + frame.height() * i / 3));
    }
    painter.setPen(QPen(look::editorPrimary, 2));
    painter.drawRect(frame);
    painter.setBrush(look::editorPrimary);
    const QPointF handles[] = {frame.topLeft(),
                               frame.topRight(),
                               frame.bottomRight(),
                               frame.bottomLeft(),
                               QPointF(frame.center().x(), frame.top()),
                               QPointF(frame.right(), frame.center().y()),
                               QPointF(frame.center().x(), frame.bottom()),
                               QPointF(frame.left(), frame.center().y())};
    for (const QPointF& handle : handles)
        painter.drawEllipse(handle, look::editorCropHandle / 2.0, look::editorCropHandle / 2.0);
}

int EditorCanvas::cropHandleAt(QPointF p) const {
    const QRectF frame =
        viewTransform().mapRect(keptRect(m_editor->shownState(), m_editor->picture().size()));
    const QPointF handles[] = {frame.topLeft(),
                               frame.topRight(),
                               frame.bottomRight(),
                               frame.bottomLeft(),
                               QPointF(frame.center().x(), frame.top()),
                               QPointF(frame.right(), frame.center().y()),
                               QPointF(frame.center().x(), frame.bottom()),
                               QPointF(frame.left(), frame.center().y())};
    for (int i = 0; i < 8; ++i)
        if (QLineF(handles[i], p).length() < look::editorCropHit) return i;
    return -1;
}

int EditorCanvas::layerAt(QPointF picturePoint) const {
    const auto& layers = m_editor->shownState().layers;
    for (int i = int(layers.size()) - 1; i >= 0; --i) {
        const Layer& layer = layers[i];
        QTransform placement;
        if (const auto* text = std::get_if<TextLayer>(&layer))
            placement = text->placement;
        else if (const auto* emoji = std::get_if<EmojiLayer>(&layer))
            placement = emoji->placement;
        else
            continue;
        if (layerBounds(layer).contains(placement.inverted().map(picturePoint))) return i;
    }
    return -1;
}

void EditorCanvas::mousePressEvent(QMouseEvent* event) {
    if (m_preview.isNull() || event->button() != Qt::LeftButton) return;
    m_grabFrom = event->position();
    m_grabPicture = toPicture(event->position());
    m_grabState = m_editor->shownState();
    switch (m_editor->tool()) {
    case ImageEditor::Tool::crop:
        m_grabHandle = cropHandleAt(event->position());
        m_grabCrop = keptRect(m_grabState, m_editor->picture().size());
        m_grab = m_grabHandle >= 0 ? Grab::cropHandle : Grab::cropMove;
        break;
    case ImageEditor::Tool::paint:
        switch (m_editor->paintMode()) {
        case PaintMode::moveZoom:
            m_grab = Grab::pan;
            break;
        case PaintMode::eraser:
            m_grab = Grab::erase;
            m_live = {m_grabPicture};
            if (eraseAlong(m_grabState, m_live, look::editorEraserRadius / viewTransform().m11()))
                m_editor->setPending(m_grabState);
            break;
        case PaintMode::polygon:
            m_grab = Grab::polygon;
            if (m_live.size() >= 3 &&
                QLineF(viewTransform().map(m_live.front()), event->position()).length() <
                    look::editorCropHit) {
                finishPolygon();
                return;
            }
            m_live << m_grabPicture;
            break;
        default:
            m_grab = Grab::stroke;
            m_live = {m_grabPicture};
            break;
        }
        break;
    case ImageEditor::Tool::none:
        m_grabLayer = layerAt(m_grabPicture);
        m_grab = m_grabLayer >= 0 ? Grab::layer : Grab::none;
        break;
    default:
        m_grab = Grab::none;
    }
    update();
}

void EditorCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPointF p = toPicture(event->position());
    switch (m_grab) {
    case Grab::pan:
        m_pan += event->position() - m_grabFrom;
        m_grabFrom = event->position();
        break;
    case Grab::stroke:
        if (m_editor->paintMode() == PaintMode::freestyle || m_editor->paintMode() == PaintMode::pixelate ||
            m_editor->paintMode() == PaintMode::blur)
            m_live << p;
        else
            m_live = {m_live.front(), p};
        break;
    case Grab::erase:
        if (eraseAlong(m_grabState, {m_live.back(), p}, look::editorEraserRadius / viewTransform().m11()))
            m_editor->setPending(m_grabState);
        m_live << p;
        break;
    case Grab::cropMove:
    case Grab::cropHandle:
        dragCrop(p);
        break;
    case Grab::layer: {
        EditState next = m_grabState;
        const QPointF d = p - m_grabPicture;
        Layer& layer = next.layers[m_grabLayer];
        if (auto* text = std::get_if<TextLayer>(&layer))
            text->placement = text->placement * QTransform::fromTranslate(d.x(), d.y());
        if (auto* emoji = std::get_if<EmojiLayer>(&layer))
            emoji->placement = emoji->placement * QTransform::fromTranslate(d.x(), d.y());
        m_editor->setPending(next);
        break;
    }
    default:
        return;
    }
    update();
}

void EditorCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const Grab grab = std::exchange(m_grab, Grab::none);
    switch (grab) {
    case Grab::stroke: {
        EditState next = m_editor->history().current();
        Stroke stroke;
        stroke.mode = m_editor->paintMode();
        stroke.color = m_editor->paintColor;
        stroke.width = m_editor->paintWidth / viewTransform().m11();
        stroke.pieces = shapePieces(stroke.mode, m_live, stroke.width);
        m_live.clear();
        if (!stroke.pieces.isEmpty()) {
            next.layers.append(stroke);
            m_editor->commit(next);
        }
        break;
    }
    case Grab::erase:
        m_live.clear();
        m_editor->commit(m_grabState);
        break;
    case Grab::layer:
        m_editor->commit(m_editor->shownState());
        break;
    case Grab::polygon:
        m_grab = Grab::polygon; // corners are added until the polygon closes
        break;
    default:
        break;
    }
    update();
}

void EditorCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (m_grab == Grab::polygon || (m_editor->paintMode() == PaintMode::polygon && m_live.size() >= 2)) {
        finishPolygon();
        return;
    }
    if (m_editor->tool() == ImageEditor::Tool::paint && m_editor->paintMode() == PaintMode::moveZoom) {
        resetView();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void EditorCanvas::finishPolygon() {
    EditState next = m_editor->history().current();
    Stroke stroke;
    stroke.mode = PaintMode::polygon;
    stroke.color = m_editor->paintColor;
    stroke.width = m_editor->paintWidth / viewTransform().m11();
    stroke.pieces = shapePieces(PaintMode::polygon, m_live, stroke.width);
    m_live.clear();
    m_grab = Grab::none;
    if (!stroke.pieces.isEmpty()) {
        next.layers.append(stroke);
        m_editor->commit(next);
    }
    update();
}

void EditorCanvas::wheelEvent(QWheelEvent* event) {
    if (m_editor->tool() != ImageEditor::Tool::paint && m_editor->tool() != ImageEditor::Tool::none) return;
    const qreal steps = event->angleDelta().y() / 120.0;
    if (steps == 0) return;
    const qreal next = std::clamp(m_zoom * std::pow(1.25, steps), 1.0, look::editorMaxZoom);
    // Zooms around the pointer.
    const QPointF centre = QRectF(rect()).center() + m_pan;
    m_pan += (centre - event->position()) * (next / m_zoom - 1);
    m_zoom = next;
    event->accept();
    update();
}

void EditorCanvas::dragCrop(QPointF p) {
    EditState next = m_grabState;
    const QSize picture = m_editor->picture().size();
    const QRectF whole = image_editor_detail::wholeOf(next, picture);
    const qreal least = std::min<qreal>(look::editorCropMin, std::min(whole.width(), whole.height()));
    const QPointF d = p - m_grabPicture;
    QRectF r = m_grabCrop;
    if (m_grab == Grab::cropMove) {
        r.translate(d);
        if (r.left() < whole.left()) r.moveLeft(whole.left());
        if (r.right() > whole.right()) r.moveRight(whole.right());
        if (r.top() < whole.top()) r.moveTop(whole.top());
        if (r.bottom() > whole.bottom()) r.moveBottom(whole.bottom());
    } else {
        const int h = m_grabHandle; // 0 tl, 1 tr, 2 br, 3 bl, 4 top, 5 right, 6 bottom, 7 left
        const bool left = h == 0 || h == 3 || h == 7, right = h == 1 || h == 2 || h == 5;
        const bool top = h == 0 || h == 1 || h == 4, bottom = h == 2 || h == 3 || h == 6;
        if (left) r.setLeft(std::clamp(r.left() + d.x(), whole.left(), r.right() - least));
        if (right) r.setRight(std::clamp(r.right() + d.x(), r.left() + least, whole.right()));
        if (top) r.setTop(std::clamp(r.top() + d.y(), whole.top(), r.bottom() - least));
        if (bottom) r.setBottom(std::clamp(r.bottom() + d.y(), r.top() + least, whole.bottom()));
        const qreal ratio = image_editor_detail::ratioValue(m_editor->cropRatio(), whole.size());
        if (ratio > 0) {
            // The dragged side leads; the other follows, anchored on the opposite side, within the picture.
            const bool widthLeads = left || right;
            QSizeF size =
                widthLeads ? QSizeF(r.width(), r.width() / ratio) : QSizeF(r.height() * ratio, r.height());
            const QPointF anchor(left    ? r.right()
                                 : right ? r.left()
                                         : r.center().x(),
                                 top      ? r.bottom()
                                 : bottom ? r.top()
                                          : r.center().y());
            const qreal roomX = left    ? anchor.x() - whole.left()
                                : right ? whole.right() - anchor.x()
                                        : 2 * std::min(anchor.x() - whole.left(), whole.right() - anchor.x());
            const qreal roomY = top ? anchor.y() - whole.top()
                                : bottom
                                    ? whole.bottom() - anchor.y()
                                    : 2 * std::min(anchor.y() - whole.top(), whole.bottom() - anchor.y());
            const qreal shrink = std::min({1.0, roomX / size.width(), roomY / size.height()});
            size *= shrink;
            const qreal x = left    ? anchor.x() - size.width()
                            : right ? anchor.x()
                                    : anchor.x() - size.width() / 2;
            const qreal y = top      ? anchor.y() - size.height()
                            : bottom ? anchor.y()
                                     : anchor.y() - size.height() / 2;
            r = QRectF(x, y, size.width(), size.height());
        }
    }
    next.crop = r == whole ? QRectF() : r;
    m_editor->setPending(next);
}

void openImageEditor(QByteArray imageBytes, ImageEditor::DoneCallback onDone) {
    pushFullWindowPage(new ImageEditor(std::move(imageBytes), std::move(onDone)));
}

} // namespace velmora::media

#include "moc_image_editor.cpp"
