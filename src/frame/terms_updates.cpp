#include "frame/terms_updates.h"

#include "api/api_caller.h"
#include "api/session_endpoints.h"
#include "core/clock.h"
#include "core/json.h"
#include "core/preferences.h"
#include "frame/frame_look.h"
#include "l10n/s.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/busy_ring.h"
#include "ui/buttons.h"
#include "ui/custom_loading.h"
#include "ui/icon_font.h"
#include "ui/toasts.h"

#include <QApplication>
#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr IconGlyph kGavel = solidIcon(0xF0E3);

QString textOf(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return {};
    if (found->is_string()) return toQString(found->get<std::string>());
    return toQString(found->dump());
}

QPushButton* textButton(const QString& text, const QColor& color, QWidget* parent) {
    auto* button = dialogTextButton(text, color, look::termsTextButtonFont(), false, parent);
    button->setMinimumSize(look::termsTextButtonMinWidth, look::termsButtonMinHeight);
    return button;
}

// "I agree": posts the acceptance and, once the server took it, closes the dialog and hides the strip.
class AgreeButton : public QPushButton {
public:
    AgreeButton(PendingTerms terms, AlertDialog* dialog, QWidget* parent)
        : QPushButton(S::current().TERMS_agree(), parent)
        , m_terms(std::move(terms))
        , m_dialog(dialog) {
        setObjectName(QStringLiteral("agree"));
        setCursor(Qt::PointingHandCursor);
        setFont(look::termsAgreeFont());
        setMinimumSize(look::termsAgreeMinWidth, look::termsButtonMinHeight);
        setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: %3px; }"
                           "QPushButton:disabled { background: %2; }")
                .arg(look::css(look::termsAgreeFill), look::css(look::termsAgreeDisabled))
                .arg(look::termsAgreeRadius));
        connect(this, &QPushButton::clicked, this, [this] { (void)agree(); });
        m_ring = attachBusyRing(this, {.side = look::termsAgreeSpinner,
                                       .stroke = look::termsAgreeSpinnerStroke,
                                       .colour = look::white,
                                       .shown = false});
    }
    [[nodiscard]] bool saving() const { return m_saving; }

private:
    QCoro::Task<void> agree() {
        if (m_saving) co_return;
        QPointer<AgreeButton> self(this);
        setSaving(true);
        const S s = S::current();
        QString failure;
        try {
            const auto answer = co_await api::APICaller::instance().session().acceptTerms(m_terms.id);
            if (answer.success() == true) {
                if (self && m_dialog) m_dialog->closeDialog();
                TermsUpdates::instance().setPending(std::nullopt);
                (void)TermsUpdates::refresh();
                co_return;
            }
            // Only an envelope's own message is the server's word; a failure the request layer already
            // showed reaches here without one.
            failure = answer.success().has_value() && !answer.message().isEmpty() ? answer.message()
                                                                                  : s.TERMS_notSaved();
        } catch (...) {
            failure = s.TERMS_notSaved();
        }
        toastErrorShow(failure);
        if (self) self->setSaving(false);
    }
    void setSaving(bool saving) {
        m_saving = saving;
        setEnabled(!saving);
        m_ring->setVisible(saving);
        update();
    }
    void paintEvent(QPaintEvent* event) override {
        if (!m_saving) {
            QPushButton::paintEvent(event);
            return;
        }
        // While the call runs the progress circle stands in for the label.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), look::termsAgreeRadius, look::termsAgreeRadius);
        painter.fillPath(box, look::termsAgreeDisabled);
    }

    PendingTerms m_terms;
    QPointer<AlertDialog> m_dialog;
    ProgressRing* m_ring;
    bool m_saving = false;
};

} // namespace

std::optional<PendingTerms> PendingTerms::fromJson(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    const auto id = value.find("id");
    if (id == value.end() || id->is_null()) return std::nullopt;
    if (!id->is_number()) throw std::invalid_argument("terms id is not a number");
    const qint64 number = id->is_number_float() ? qint64(id->get<double>()) : id->get<qint64>();
    if (number <= 0) return std::nullopt;
    PendingTerms terms;
    terms.id = number;
    terms.titleAr = textOf(value, "titleAr");
    terms.titleEn = textOf(value, "titleEn");
    terms.bodyAr = textOf(value, "bodyAr");
    terms.bodyEn = textOf(value, "bodyEn");
    const auto agree = value.find("canAgree");
    terms.canAgree = agree != value.end() && agree->is_boolean() && agree->get<bool>();
    return terms;
}

bool PendingTerms::sameAs(const std::optional<PendingTerms>& other) const {
    return other && other->id == id && other->canAgree == canAgree && other->titleAr == titleAr &&
           other->titleEn == titleEn;
}

bool PendingTerms::english() const {
    return Preferences::current().text(QStringLiteral("language")) == QStringLiteral("en");
}

QString termsPlainText(const QString& text) {
    QString plain = text;
    return plain.remove(QStringLiteral("**"));
}

QList<TermsPiece> termsTextPieces(const QString& text) {
    QStringList pieces = text.split(QStringLiteral("**"));
    if (pieces.size() % 2 == 0) {
        const QString last = pieces.takeLast();
        pieces.last() += QStringLiteral("**") + last;
    }
    QList<TermsPiece> out;
    for (qsizetype i = 0; i < pieces.size(); ++i)
        if (!pieces[i].isEmpty()) out.append({pieces[i], i % 2 == 1});
    return out;
}

QString termsTextSpan(const QString& text) {
    QString html;
    for (const TermsPiece& piece : termsTextPieces(text)) {
        QString escaped = piece.text.toHtmlEscaped();
        escaped.replace(u'\n', QStringLiteral("<br>"));
        html += piece.highlighted ? QStringLiteral("<span style=\"font-weight:700; color:%1;\">%2</span>")
                                        .arg(look::termsHighlight.name(), escaped)
                                  : escaped;
    }
    return html;
}

TermsUpdates& TermsUpdates::instance() {
    static TermsUpdates* terms = new TermsUpdates; // lives for the whole run, like its observer
    return *terms;
}

TermsUpdates::TermsUpdates() = default;
TermsUpdates::~TermsUpdates() = default;

void TermsUpdates::setPending(std::optional<PendingTerms> terms) {
    if (!terms && !m_pending) return;
    if (terms && terms->sameAs(m_pending)) return;
    m_pending = std::move(terms);
    emit pendingChanged();
}

void TermsUpdates::startWatching() {
    TermsUpdates& self = instance();
    (void)refresh();
    if (!self.m_pollTimer) {
        self.m_pollTimer = std::make_unique<QTimer>();
        QObject::connect(self.m_pollTimer.get(), &QTimer::timeout, &self, [] { (void)refresh(); });
        Clock::start(*self.m_pollTimer, kPollMs);
    }
    if (!self.m_watchingReturn && qApp) {
        self.m_watchingReturn = true;
        qApp->installEventFilter(&self);
    }
}

bool TermsUpdates::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::ApplicationStateChange &&
        QGuiApplication::applicationState() == Qt::ApplicationActive)
        (void)refresh();
    return false;
}

QCoro::Task<void> TermsUpdates::refresh() {
    TermsUpdates& self = instance();
    try {
        if (!api::APICaller::loginToken().isLoggedIn()) {
            self.setPending(std::nullopt);
            co_return;
        }
        const int generation = self.m_generation;
        const auto answer = co_await api::APICaller::instance().session().getPendingTerms();
        // A sign-out meanwhile: the answer belongs to the store that left.
        if (generation != self.m_generation) co_return;
        if (answer.success() != true) co_return;
        self.setPending(PendingTerms::fromJson(answer.raw()));
    } catch (...) {
        // The pending terms stay as they were.
    }
}

void TermsUpdates::reset() {
    TermsUpdates& self = instance();
    ++self.m_generation;
    self.m_pollTimer.reset();
    self.setPending(std::nullopt);
}

bool TermsUpdates::dialogOpen() {
    return instance().m_dialogOpen;
}
bool TermsUpdates::polling() {
    return instance().m_pollTimer != nullptr;
}

void TermsUpdates::openDialog(QWidget* context) {
    TermsUpdates& self = instance();
    if (!self.m_pending || !context || self.m_dialogOpen) return;
    const PendingTerms terms = *self.m_pending;
    const S s = S::current();
    self.m_dialogOpen = true;

    auto* title = new QLabel(termsTextSpan(terms.title()));
    title->setObjectName(QStringLiteral("termsTitle"));
    title->setTextFormat(Qt::RichText);
    title->setWordWrap(true);
    title->setFont(look::termsTitleFont());
    auto* body = new QLabel(QStringLiteral("<div style=\"line-height:%1%;\">%2</div>")
                                .arg(int(look::termsBodyLineHeight * 100))
                                .arg(termsTextSpan(terms.body())));
    body->setObjectName(QStringLiteral("termsBody"));
    body->setTextFormat(Qt::RichText);
    body->setWordWrap(true);
    body->setFont(look::termsBodyFont());
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* gap = new QWidget;
    gap->setFixedHeight(look::termsBodyGap);

    const int windowWidthNow = windowWidth(context);
    AlertDialogOptions options;
    options.canBeDismissed = false;
    // The texts run from the start edge; stretched, the wrapped labels get the dialog's whole width
    // instead of the narrow width a wrapped label proposes for itself.
    options.cross = CrossAlignment::stretch;
    options.scrollable = true;
    options.maxHeight = int(context->window()->height() * look::termsDialogMaxHeightShare);
    if (windowWidthNow >= look::breakpointLandscape) options.width = look::termsDialogWidth;

    // The actions are built before the dialog exists; the buttons reach it once it does.
    auto* actions = new QWidget;
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    options.actions = {actions};
    QPointer<AlertDialog> dialog;
    QPushButton* closer = nullptr;
    if (terms.canAgree) {
        closer = textButton(s.TERMS_later(), look::termsGreyButton, actions);
        closer->setObjectName(QStringLiteral("later"));
    } else {
        auto* note = new QLabel(s.TERMS_ownerOnly(), actions);
        note->setObjectName(QStringLiteral("ownerOnly"));
        note->setWordWrap(true);
        note->setFont(look::termsNoteFont());
        note->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::termsGreyButton)));
        row->addWidget(note, 1);
        closer = textButton(s.TERMS_close(), look::termsCloseButton, actions);
        closer->setObjectName(QStringLiteral("close"));
    }
    row->addStretch();
    row->addWidget(closer);
    dialog = customAlertDialog({title, gap, body}, context, kGavel, s.TERMS_title(), options);
    if (!dialog) {
        self.m_dialogOpen = false;
        delete actions;
        return;
    }
    if (terms.canAgree) row->addWidget(new AgreeButton(terms, dialog, actions));
    QObject::connect(closer, &QPushButton::clicked, dialog, &AlertDialog::closeDialog);
    // Closed by its buttons, or gone with its window.
    QObject::connect(dialog, &AlertDialog::closed, &self, [] { instance().m_dialogOpen = false; });
    QObject::connect(dialog, &QObject::destroyed, &self, [] { instance().m_dialogOpen = false; });
}

TermsTopStrip::TermsTopStrip(bool landscape, QWidget* parent)
    : TopStrip(landscape, look::termsStripFill, look::termsStripPillText, kGavel, parent) {
    setObjectName(QStringLiteral("TermsTopStrip"));
    connect(&TermsUpdates::instance(), &TermsUpdates::pendingChanged, this, &TermsTopStrip::redraw);
    connect(this, &TopStrip::clicked, this, [this] { TermsUpdates::openDialog(this); });
    redraw();
}

void TermsTopStrip::redraw() {
    const auto& pending = TermsUpdates::instance().pending();
    setVisible(pending.has_value());
    if (!pending) return;
    const QString title = termsPlainText(pending->title());
    setTexts(title, title, S::current().TERMS_read());
}

} // namespace velmora

#include "moc_terms_updates.cpp"
