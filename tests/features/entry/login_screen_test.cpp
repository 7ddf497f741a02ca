// The sign-in screen of "/login" and "/invite" against the test backend: the form checks, what each
// form sends, the invitation lookup and acceptance, and the background's particles.

#include "entry_fixture.h"
#include "features/entry/entry_backdrop.h"
#include "features/entry/entry_widgets.h"
#include "features/entry/login_checks.h"
#include "features/entry/login_screen.h"
#include "features/entry/particle_field.h"
#include "session/signed_in_session.h"
#include "session_routes.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/tooltips.h"

#include <QGraphicsEffect>
#include <QGraphicsProxyWidget>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPointer>

namespace velmora::test {
namespace {

using entry::LoginScreen;

const QString kSignUpPath = QStringLiteral("/api/Auth/Identity/MerchantEmailSignup");
const QString kInvitePath = QStringLiteral("/api/Core/Team/GetInviteInfo");
const QString kAcceptPath = QStringLiteral("/api/Core/Team/AcceptInvite");

class LoginScreenTest : public EntryTest {
protected:
    void TearDown() override {
        entry::setStartAddress(QUrl());
        EntryTest::TearDown();
    }
    LoginScreen* open(const QString& route = QStringLiteral("/login")) {
        router().replaceAll(route);
        return shownScreen<LoginScreen>();
    }
    static void type(CustomTextField* field, const QString& text) { field->setText(text); }

    testbackend::SessionRoutes routes{backend};
};

TEST_F(LoginScreenTest, SignInChecksTheFieldsThenSendsTrimmedTextsAndOpensTheWelcomePage) {
    LoginScreen* screen = open();
    ASSERT_TRUE(screen);
    QCoro::waitFor(screen->signIn());
    EXPECT_EQ(toastText(), "Email is required");
    type(screen->signInEmailField(), QStringLiteral("  demo@velmora.test "));
    QCoro::waitFor(screen->signIn());
    EXPECT_EQ(toastText(), "Password is required");
    EXPECT_FALSE(backend.lastRequestTo(testbackend::AuthRoutes::kLoginPath));

    type(screen->signInPasswordField(), QStringLiteral("Demo123456 "));
    QCoro::waitFor(screen->signIn());
    const auto sent = backend.lastRequestTo(testbackend::AuthRoutes::kLoginPath);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->method, "POST");
    EXPECT_EQ(sent->json(),
              (Json{{"email", "demo@velmora.test"}, {"password", "Demo123456"}, {"userTypeId", 2}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return router().routeNames() == QStringList{"/welcome"}; },
                                test::kWaitBoundMs));
    EXPECT_TRUE(session::SessionReadiness::instance().userDataLoaded());
}

// The sign-in page takes typing in its e-mail at once: when opened, and after a sign-out replaced the
// signed-in pages with it.
TEST_F(LoginScreenTest, TheKeyboardStartsInTheSignInEmail) {
    const auto typesIntoTheEmail = [](LoginScreen* screen) {
        if (!waitFor([&] { return screen->signInEmailField()->input()->hasFocus(); })) return false;
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("demo@velmora.test"));
        return screen->signInEmailField()->text() == "demo@velmora.test";
    };
    LoginScreen* screen = open();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(typesIntoTheEmail(screen));
    type(screen->signInPasswordField(), QStringLiteral("Demo123456"));
    QCoro::waitFor(screen->signIn());
    ASSERT_TRUE(waitFor([&] { return router().routeNames() == QStringList{"/welcome"}; }));
    // Signing out puts the sign-in page in place of the signed-in ones.
    QCoro::waitFor(session::exitToLoginScreen());
    screen = shownScreen<LoginScreen>();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(typesIntoTheEmail(screen));
}

TEST_F(LoginScreenTest, ARefusedSignInShowsOneToastAndKeepsTheTexts) {
    LoginScreen* screen = open();
    type(screen->signInEmailField(), QStringLiteral("demo@velmora.test"));
    type(screen->signInPasswordField(), QStringLiteral("wrong-password"));
    QCoro::waitFor(screen->signIn());
    EXPECT_EQ(feedback.errors.size(), 1);
    EXPECT_EQ(router().currentRouteName(), "/login");
    EXPECT_EQ(screen->signInEmailField()->text(), "demo@velmora.test");
    EXPECT_EQ(screen->signInPasswordField()->text(), "wrong-password");
}

TEST_F(LoginScreenTest, ThePasswordResetNeedsAnEmailAndSendsItAsTyped) {
    backend.setAnswer("POST", "/api/Auth/Identity/MerchantRequestPasswordReset",
                      testbackend::Answer::envelope(nullptr));
    LoginScreen* screen = open();
    QCoro::waitFor(screen->requestPasswordReset());
    EXPECT_EQ(toastText(), "Please fill your email to send a password reset to it.");
    type(screen->signInEmailField(), QStringLiteral(" a@b.example "));
    QCoro::waitFor(screen->requestPasswordReset());
    EXPECT_EQ(backend.lastRequestTo("/api/Auth/Identity/MerchantRequestPasswordReset")->json(),
              (Json{{"Text", " a@b.example "}}));
    EXPECT_EQ(toastText(), "An email for password reset was sent successfully.");
}

TEST_F(LoginScreenTest, SignUpChecksRunInOrderOnThePasswordAsItIsSent) {
    struct Case {
        QString email, password, confirmation;
        std::optional<QString> problem;
    };
    const QString ok = QStringLiteral("abcdefghi1");
    const QList<Case> cases{
        {"", "short", "", "Email is required to create a new account"},
        {"a@b", "", "", "Password is required to create a new account"},
        {"a@b", "          ", "", "Password is required to create a new account"}, // blanks are not sent
        {"a@b", "abcdefgh1", "", "Password must contain at least 10 characters"},
        {"a@b", " abcdefgh1 ", "", "Password must contain at least 10 characters"}, // 9 once trimmed
        {"a@b", "abcdefghij", "", "Password must contain at least one number & one letter"},
        {"a@b", QStringLiteral("كلمةسرطويلة12"), "",
         "Password must contain at least one number & one letter"},
        {"a@b", ok, "", "Confirm Password is required to create a new account"},
        {"a@b", ok, "abcdefghi2", "Passwords not matching"},
        {"a@b", ok + u' ', ok, std::nullopt},
        {"  ", "a b c d e 1", "a b c d e 1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password.toStdString());
        EXPECT_EQ(entry::checkSignUp(c.email, c.password, c.confirmation).error(),
                  c.problem.value_or(QString()));
    }
}

TEST_F(LoginScreenTest, ASignUpForMessagingSendsWhatsappAndMovesTheEmailToTheSignInTab) {
    backend.setAnswer("POST", kSignUpPath, testbackend::Answer::envelope(Json{{"tokenString", "t"}}));
    LoginScreen* screen = open();
    screen->selectTab(1);
    screen->selectService(QStringLiteral("whatsapp"));
    type(screen->signUpEmailField(), QStringLiteral(" new@shop.example "));
    type(screen->signUpPasswordField(), QStringLiteral("abcdefghi1 "));
    type(screen->confirmPasswordField(), QStringLiteral("abcdefghi1"));
    QCoro::waitFor(screen->signUp());
    EXPECT_EQ(backend.lastRequestTo(kSignUpPath)->json(),
              (Json{{"email", "new@shop.example"}, {"password", "abcdefghi1"}, {"serviceType", "whatsapp"}}));
    EXPECT_EQ(toastText(),
              "Account created successfully! We have sent a verification email to your registered "
              "email. Please verify your email to log in.");
    EXPECT_EQ(screen->tabIndex(), 0);
    EXPECT_EQ(screen->signInEmailField()->text(), " new@shop.example ");
    EXPECT_TRUE(screen->signUpEmailField()->text().isEmpty());
    EXPECT_TRUE(screen->signInPasswordField()->text().isEmpty());
    EXPECT_FALSE(api::APICaller::loginToken().getToken()); // a new account is not signed in
}

TEST_F(LoginScreenTest, SwitchingTabsClearsTheSharedPasswordAndBothEmailsButKeepsTheNames) {
    LoginScreen* screen = open();
    type(screen->signInEmailField(), QStringLiteral("a@b"));
    type(screen->signInPasswordField(), QStringLiteral("secret"));
    EXPECT_EQ(screen->signUpPasswordField()->text(), "secret"); // one password for both forms
    type(screen->firstNameField(), QStringLiteral("Salim"));
    screen->selectTab(1);
    EXPECT_TRUE(screen->signInEmailField()->text().isEmpty());
    EXPECT_TRUE(screen->signUpPasswordField()->text().isEmpty());
    EXPECT_EQ(screen->firstNameField()->text(), "Salim");
    EXPECT_TRUE(screen->passwordHidden());
}

TEST_F(LoginScreenTest, ThePasswordRulesCloseOnATabSwitchEscapeAndAPressElsewhere) {
    LoginScreen* screen = open();
    screen->selectTab(1);
    // The form is drawn through its scaling frame, outside the screen's own children.
    auto* tip = screen->contentView()->content()->findChild<WidgetTooltip*>(QStringLiteral("passwordTip"));
    ASSERT_TRUE(tip);
    const auto reopen = [&] {
        tip->open();
        ASSERT_TRUE(tip->panel()->isVisible());
    };
    reopen();
    screen->selectTab(0);
    EXPECT_FALSE(tip->isOpen());
    EXPECT_FALSE(tip->panel()->isVisible());

    screen->selectTab(1);
    reopen();
    QTest::keyClick(screen->signUpEmailField()->input(), Qt::Key_Escape);
    EXPECT_FALSE(tip->panel()->isVisible());

    reopen();
    QTest::mouseClick(screen->signUpEmailField()->input(), Qt::LeftButton);
    EXPECT_FALSE(tip->panel()->isVisible());
    // A press on its own marker is no press elsewhere: it opens the panel.
    QTest::mouseClick(tip, Qt::LeftButton);
    EXPECT_TRUE(tip->panel()->isVisible());
}

TEST_F(LoginScreenTest, TheStartAddressPreselectsTheSignUpTabAndItsService) {
    const QList<std::tuple<QString, int, QString>> cases{
        {"velmora://open?signup=messaging", 1, "whatsapp"},
        {"velmora://open?signup=ecommerce", 1, "ecommerce"},
        {"velmora://open?signup=other", 0, "ecommerce"},
    };
    for (const auto& [address, tab, service] : cases) {
        SCOPED_TRACE(address.toStdString());
        entry::setStartAddress(QUrl(address));
        LoginScreen* screen = open();
        EXPECT_EQ(screen->tabIndex(), tab);
        EXPECT_EQ(screen->selectedService(), service);
    }
}

TEST(StartAddress, IsTheFirstAddressOrRouteWithAQueryAndAnInvitationKeepsItsEncodedToken) {
    const QList<std::tuple<QStringList, QString, std::optional<QString>>> cases{
        {{"velmora-dashboard", "--api-base-url", "http://127.0.0.1:4000", "/invite?token=a%2Bb"},
         "/invite?token=a%2Bb",
         "/invite?token=a%2Bb"},
        {{"velmora-dashboard", "velmora://open/invite?token=t1", "/invite?token=t2"},
         "velmora://open/invite?token=t1",
         "/invite?token=t1"},
        {{"velmora-dashboard", "velmora://open?signup=messaging"}, "velmora://open?signup=messaging", {}},
        {{"velmora-dashboard", "/orders/12?tab=2"}, "/orders/12?tab=2", {}},
        {{"velmora-dashboard", "invite?token=t1", "//host/invite?token=t1", "/invite"}, "", {}},
        {{"/invite?token=t1"}, "", {}},
    };
    for (const auto& [arguments, address, invitation] : cases) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const QUrl found = entry::startAddressIn(arguments);
        EXPECT_EQ(found.toString(QUrl::FullyEncoded), address);
        EXPECT_EQ(entry::invitationRoute(found), invitation);
    }
}

TEST_F(LoginScreenTest, AnInvitationIsLookedUpByItsEncodedTokenAndFillsTheForm) {
    backend.setAnswer("GET", kInvitePath,
                      testbackend::Answer::envelope(Json{{"email", "member@shop.example"},
                                                         {"firstName", "Aisha"},
                                                         {"storeName", "Muscat Perfumes"}}));
    LoginScreen* screen = open(QStringLiteral("/invite?token=a%2Bb%20c%26d"));
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->inviteMode());
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->inviteInfo().has_value(); }, test::kWaitBoundMs));
    // Encoded as a query component: "+" and "&" escaped, the blank as "+".
    EXPECT_EQ(backend.lastRequestTo(kInvitePath)->query, "token=a%2Bb+c%26d");
    EXPECT_EQ(screen->tabIndex(), 1);
    EXPECT_EQ(screen->signUpEmailField()->text(), "member@shop.example");
    EXPECT_TRUE(screen->signUpEmailField()->input()->isReadOnly());
    EXPECT_EQ(screen->firstNameField()->text(), "Aisha");
    EXPECT_TRUE(screen->lastNameField()->text().isEmpty());
}

TEST_F(LoginScreenTest, ARefusedInvitationSaysWhyAndLeavesInvitationMode) {
    struct Case {
        std::optional<int> code;
        QString message;
        bool withValue;
        QString shown;
    };
    const QList<Case> cases{
        {1460, "server text", false,
         "This invitation is no longer valid. Ask the store owner to send a new one."},
        {1461, "server text", false, "This invitation was cancelled. Ask the store owner to send a new one."},
        {1462, "", false, "This invitation has expired. Ask the store owner to send a new one."},
        {1499, "Something else", false, "Something else"},
        {std::nullopt, "", false,
         "This invitation is no longer valid. Ask the store owner to send a new one."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        backend.setAnswer("GET", kInvitePath,
                          testbackend::Answer::envelope(nullptr, false, c.message, c.code));
        LoginScreen* screen = open(QStringLiteral("/invite?token=t1"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->inviteLoading(); }, test::kWaitBoundMs));
        EXPECT_EQ(toastText(), c.shown);
        EXPECT_FALSE(screen->inviteMode());
        EXPECT_EQ(screen->tabIndex(), 1);
    }
    // Success without a value is a refusal too.
    backend.setAnswer("GET", kInvitePath, testbackend::Answer::envelope(nullptr));
    LoginScreen* screen = open(QStringLiteral("/invite?token=t1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->inviteLoading(); }, test::kWaitBoundMs));
    EXPECT_EQ(toastText(), "This invitation is no longer valid. Ask the store owner to send a new one.");
    // Without a token it is the plain screen, and nothing is looked up.
    backend.clearRequests();
    screen = open(QStringLiteral("/invite"));
    EXPECT_FALSE(screen->inviteMode());
    EXPECT_EQ(screen->tabIndex(), 0);
    EXPECT_TRUE(backend.requestsTo(kInvitePath).isEmpty());
}

TEST_F(LoginScreenTest, AcceptingAnInvitationSendsTheTrimmedNamesAndEndsOnTheSignInTab) {
    backend.setAnswer(
        "GET", kInvitePath,
        testbackend::Answer::envelope(Json{{"email", "member@shop.example"}, {"firstName", "Aisha"}}));
    LoginScreen* screen = open(QStringLiteral("/invite?token=route-token"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->inviteInfo().has_value(); }, test::kWaitBoundMs));
    type(screen->firstNameField(), QStringLiteral("  "));
    QCoro::waitFor(screen->acceptInvite());
    EXPECT_EQ(toastText(), "Please enter your first name.");
    type(screen->firstNameField(), QStringLiteral(" Aisha "));
    type(screen->signUpPasswordField(), QStringLiteral("abcdefghi1"));
    type(screen->confirmPasswordField(), QStringLiteral("abcdefghi1"));

    backend.setAnswer("POST", kAcceptPath, testbackend::Answer::envelope(nullptr, false, "", 1462));
    QCoro::waitFor(screen->acceptInvite());
    EXPECT_EQ(toastText(), "This invitation has expired. Ask the store owner to send a new one.");
    EXPECT_TRUE(screen->inviteMode());

    backend.setAnswer("POST", kAcceptPath, testbackend::Answer::envelope(nullptr));
    QCoro::waitFor(screen->acceptInvite());
    EXPECT_EQ(backend.lastRequestTo(kAcceptPath)->json(), (Json{{"token", "route-token"},
                                                                {"newPassword", "abcdefghi1"},
                                                                {"firstName", "Aisha"},
                                                                {"lastName", ""}}));
    EXPECT_EQ(toastText(), "Your account is ready. You can sign in now.");
    EXPECT_FALSE(screen->inviteMode());
    EXPECT_EQ(screen->tabIndex(), 0);
    EXPECT_EQ(screen->signInEmailField()->text(), "member@shop.example");
    EXPECT_TRUE(screen->signInPasswordField()->text().isEmpty());
}

TEST_F(LoginScreenTest, DisableEffectsChangesOnlyTheRoundButtonsColour) {
    LoginScreen* screen = open();
    const QColor main = AppTheme::palette().color1;
    for (auto* button : screen->roundButtons())
        EXPECT_EQ(button->fill(), main);
    screen->toggleEffects();
    for (auto* button : screen->roundButtons())
        EXPECT_EQ(button->fill(), AppTheme::palette().color3);
    EXPECT_EQ(screen->particles()->particles().size(), entry::particleRangesFor(app->width()).count);
    // Under instant animations the field stands still.
    EXPECT_FALSE(screen->particles()->running());
}

TEST_F(LoginScreenTest, ANarrowWindowShowsTheLayoutScaledDownAndItStillTakesClicks) {
    LoginScreen* screen = open();
    entry::FitToWidthView* view = screen->contentView();
    EXPECT_EQ(view->scale(), 1.0);
    app->resize(450, 700);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->width() == 450; }, test::kWaitBoundMs));
    EXPECT_DOUBLE_EQ(view->scale(), 0.9);
    EXPECT_EQ(view->content()->width(), 500); // laid out as in a 500-wide window
    // A click where the scaled button is drawn reaches it.
    QAbstractButton* login = screen->loginButton();
    const QPointF inContent = login->mapTo(view->content(), login->rect().center());
    const QPoint shown = view->mapFromScene(view->content()->graphicsProxyWidget()->mapToScene(inContent));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, shown);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toastText().isEmpty(); }, test::kWaitBoundMs));
    EXPECT_EQ(toastText(), "Email is required");
}

TEST_F(LoginScreenTest, ALanguageChangeRereadsLabelsAndPlaceholdersAndTurnsTheLayoutButKeepsTheTexts) {
    LoginScreen* screen = open();
    type(screen->signInEmailField(), QStringLiteral("typed@velmora.test"));
    const auto shown = [&](const char* code, const QString& email, Qt::LayoutDirection direction) {
        session::AppConfiguration::changeLanguage(QString::fromLatin1(code));
        QLineEdit* input = screen->signInEmailField()->input();
        EXPECT_EQ(screen->signInEmailField()->caption()->text(), email) << code;
        EXPECT_EQ(input->placeholderText(), email) << code;
        // The scaled layout lives in a scene of its own, which the application's direction does not reach.
        EXPECT_EQ(screen->contentView()->content()->layoutDirection(), direction) << code;
        EXPECT_EQ(input->text(), "typed@velmora.test") << code;
    };
    shown("ar", QStringLiteral("البريد الإلكتروني"), Qt::RightToLeft);
    shown("en", QStringLiteral("Email"), Qt::LeftToRight);
}

// Counts the paint events of a widget and the largest area one of them covered.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;
    qint64 largestArea = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            qint64 area = 0;
            for (const QRect& part : static_cast<QPaintEvent*>(event)->region())
                area += qint64(part.width()) * part.height();
            largestArea = std::max(largestArea, area);
        }
        return false;
    }
};

// With animations on and a clock twenty times faster: the entrance and the fade-in are over in a blink.
class MovingBackdropTest : public LoginScreenTest {
protected:
    void SetUp() override {
        LoginScreenTest::SetUp();
        Animations::setInstant(false);
    }
    void TearDown() override {
        Animations::setInstant(true);
        LoginScreenTest::TearDown();
    }
    entry::ParticleField* openMoving() {
        LoginScreen* screen = open();
        entry::ParticleField* field = screen->particles();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return field->running() && field->opacity() == 1.0; }, test::kWaitBoundMs));
        return field;
    }
    ScopedClockScale fast{0.05};
};

TEST_F(MovingBackdropTest, AParticleFrameRepaintsOnlyAroundTheParticlesAndLeavesTheFormAsDrawn) {
    openMoving();
    LoginScreen* screen = shownScreen<LoginScreen>();
    // The header's and the form's entrance is over: its items draw without their fading effect again.
    ASSERT_TRUE(waitFor([&] {
        return screen->findChildren<QGraphicsOpacityEffect*>().isEmpty() &&
               screen->contentView()->content()->findChildren<QGraphicsOpacityEffect*>().isEmpty();
    }));
    // Frame by frame: program time moves one frame's step at a time, so what a frame repaints is what the
    // particles moved in one frame, however late a loaded machine runs the frames.
    ScopedClockHold held;
    settleEvents();
    PaintWatch form(screen->loginButton());
    PaintWatch backdrop(screen);
    for (int frame = 0; frame < 10; ++frame) {
        const int painted = backdrop.paints;
        held.advance(look::particleFrameMs);
        ASSERT_TRUE(waitFor([&] { return backdrop.paints > painted; })) << frame;
    }
    EXPECT_EQ(form.paints, 0);
    EXPECT_LT(backdrop.largestArea, qint64(screen->width()) * screen->height() / 4);
}

TEST_F(MovingBackdropTest, TheParticlesMoveOnlyWhileTheWindowIsShownAndStopWithTheScreen) {
    QPointer<entry::ParticleField> field = openMoving();
    app->showMinimized();
    EXPECT_FALSE(field->running());
    app->showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->running(); }, test::kWaitBoundMs));
    app->hide(); // as into the tray
    EXPECT_FALSE(field->running());
    app->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->running(); }, test::kWaitBoundMs));
    router().replaceAll(QStringLiteral("/invite"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return field.isNull(); }, test::kWaitBoundMs));
}

TEST(Particles, CountAndRangesFollowTheWindowWidthAndTheyWrapAroundTheField) {
    const QList<std::tuple<int, int, qreal, qreal>> cases{
        {450, 20, 2, 20}, {699, 20, 2, 20},  {700, 30, 4, 40},   {991, 30, 4, 40},
        {992, 40, 7, 60}, {1499, 40, 7, 60}, {1500, 50, 10, 80},
    };
    for (const auto& [width, count, radius, speed] : cases) {
        SCOPED_TRACE(width);
        const entry::ParticleRanges ranges = entry::particleRangesFor(width);
        EXPECT_EQ(ranges.count, count);
        EXPECT_EQ(ranges.maxRadius, radius);
        EXPECT_EQ(ranges.maxSpeed, speed);
    }
    // The largest draw stays below the bounds; each sign follows its own draw.
    const QList<qreal> draws{0.1, 0.999, 0.7, 0.999, 0.2}; // radius, speed, sign, speed, sign
    int next = 0;
    const auto uniform = [&] { return draws[next++ % draws.size()]; };
    QList<entry::Particle> particles = entry::createParticles(450, uniform);
    ASSERT_EQ(particles.size(), 20);
    EXPECT_NEAR(particles[0].radius, 0.1 * 2, 1e-9);
    EXPECT_NEAR(particles[0].velocity.x(), 0.999 * 20, 1e-9);
    EXPECT_NEAR(particles[0].velocity.y(), -0.999 * 20, 1e-9);

    QList<entry::Particle> moving{{{95, 5}, {10, -20}, 1}};
    entry::advanceParticles(moving, 1.0, QRectF(0, 0, 100, 50));
    EXPECT_EQ(moving[0].position, QPointF(5, 35));
}

} // namespace
TEST_F(LoginScreenTest, ItsTextsFollowALanguageChange) {
    LoginScreen* screen = open();
    ASSERT_TRUE(screen);
    expectNoStaleTexts(screen);
    expectNoLatinText(screen, {QStringLiteral("EN")}); // the button that switches to English
}

} // namespace velmora::test
