// The identity approval panel: what each request state shows and what Send sends.

#include "features/media/identity_approval_widget.h"
#include "welcome_fixture.h"

#include "ui/fit_text_label.h"

#include <QLabel>
#include <QPushButton>

namespace velmora::test {
namespace {

using media::IdentityApprovalWidget;

const QString kSubmitPath = QStringLiteral("/api/Merchant/SubmitIdentityRequest");

class IdentityApprovalTest : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        signIn();
        backend.setAnswer("POST", kSubmitPath, testbackend::Answer::envelope(nullptr));
        panel = new IdentityApprovalWidget([this] { ++sent; }, app.get());
        panel->show();
    }
    void request(qint64 state, const QString& reason = {}) {
        MerchantIdentityRequestEntity entity;
        entity.stateID = state;
        // The fields fetch what they show: addresses of the test backend, which has no such files.
        entity.crcopyUrlstring = backend.baseUrl().resolved(QUrl("/files/cr.pdf")).toString();
        entity.identityCopyUrlstring = backend.baseUrl().resolved(QUrl("/files/id.png")).toString();
        if (!reason.isEmpty()) entity.refuseReason = reason;
        panel->setRequest(entity);
    }
    // Sends and waits for the toast that answers it (a refusal or the success).
    void clickSend() {
        const qsizetype shown = toastTexts().size();
        panel->sendButton()->click();
        ASSERT_TRUE(waitFor([&] { return toastTexts().size() > shown; }));
    }

    IdentityApprovalWidget* panel = nullptr;
    int sent = 0;
};

TEST_F(IdentityApprovalTest, EachStateShowsItsStatusDocumentsAndButton) {
    struct Case {
        std::optional<qint64> state;
        QString status;
        bool stored;
        bool editable;
        bool canSend;
    };
    const QList<Case> cases{{std::nullopt, "Request not sent", false, true, true},
                            {1, "Waiting for Approval", true, true, true},
                            {2, "Approved.", true, false, false},
                            {3, "Not approved.", false, true, true},
                            {7, "Not approved.", true, true, true}};
    for (const Case& c : cases) {
        if (c.state)
            request(*c.state, QStringLiteral("Blurred copy"));
        else
            panel->setRequest(std::nullopt);
        const QString name = c.state ? QString::number(*c.state) : QStringLiteral("none");
        EXPECT_EQ(panel->statusLabel()->text(), c.status) << name.toStdString();
        EXPECT_EQ(panel->commercialRecord().hasFile(), c.stored) << name.toStdString();
        EXPECT_EQ(panel->identityCardView()->enabledForEditing(), c.editable) << name.toStdString();
        EXPECT_EQ(panel->sendButton()->isEnabled(), c.canSend) << name.toStdString();
    }
    request(3, QStringLiteral("Blurred copy"));
    EXPECT_EQ(panel->refuseReasonLabel()->text(), "Blurred copy");
    EXPECT_TRUE(panel->refuseReasonLabel()->isVisibleTo(panel));
}

TEST_F(IdentityApprovalTest, MissingDocumentsAreRefusedCommercialRecordFirst) {
    panel->setRequest(std::nullopt);
    clickSend();
    EXPECT_EQ(toastText(), "Upload Commercial Record is required");
    panel->commercialRecordView()->controller().updateBytes("pdf-bytes", media::FileTypeExtension::pdf);
    clickSend();
    EXPECT_EQ(toastText(), "Upload Identity Card is required");
    EXPECT_TRUE(backend.requestsTo(kSubmitPath).isEmpty());
}

TEST_F(IdentityApprovalTest, ANewFileBesideAStoredCopyIsRefusedNotDropped) {
    request(1);
    panel->identityCardView()->controller().updateBytes("png-bytes", media::FileTypeExtension::image);
    clickSend();
    EXPECT_EQ(toastText(), "Upload Commercial Record is required");
    EXPECT_TRUE(backend.requestsTo(kSubmitPath).isEmpty());
    EXPECT_EQ(sent, 0);
}

TEST_F(IdentityApprovalTest, SendsBothPickedFilesOrAResendWithoutFiles) {
    request(1);
    clickSend(); // the stored copies stand: the request is sent again without files
    ASSERT_EQ(backend.requestsTo(kSubmitPath).size(), 1);
    EXPECT_FALSE(backend.requestsTo(kSubmitPath).first().body.contains("CRFormFile"));
    EXPECT_EQ(sent, 1);

    panel->commercialRecordView()->controller().updateBytes("pdf-bytes", media::FileTypeExtension::pdf);
    panel->identityCardView()->controller().updateBytes("png-bytes", media::FileTypeExtension::image);
    clickSend();
    ASSERT_EQ(backend.requestsTo(kSubmitPath).size(), 2);
    const QByteArray body = backend.requestsTo(kSubmitPath).last().body;
    EXPECT_TRUE(body.contains("name=\"CRFormFile\"; filename=\"image.png\""));
    EXPECT_TRUE(body.contains("name=\"IdentityFormFile\"; filename=\"image.png\""));
    EXPECT_TRUE(body.contains("pdf-bytes"));
    EXPECT_TRUE(body.contains("png-bytes"));
    EXPECT_EQ(toastText(), "Identity Approval Request Sent Successfully");
    EXPECT_EQ(sent, 2);
}

TEST_F(IdentityApprovalTest, AFailedSubmissionKeepsThePickedFilesAndReportsNothingSent) {
    backend.setAnswer("POST", kSubmitPath, testbackend::Answer::envelope(nullptr, false, "Try later"));
    panel->setRequest(std::nullopt);
    panel->commercialRecordView()->controller().updateBytes("pdf-bytes", media::FileTypeExtension::pdf);
    panel->identityCardView()->controller().updateBytes("png-bytes", media::FileTypeExtension::image);
    panel->sendButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !feedback.errorTexts().isEmpty(); }, test::kWaitBoundMs));
    EXPECT_EQ(feedback.errorTexts(), QStringList{"Try later"});
    EXPECT_EQ(sent, 0);
    EXPECT_TRUE(panel->commercialRecord().pickedBytes().has_value());
}

// The panel is a wrapping row: what does not fit beside the documents goes on below them, and so does
// the second document in a very narrow panel.
TEST_F(IdentityApprovalTest, ItsTextsFollowALanguageChange) {
    request(3, QStringLiteral("Blurred copy"));
    const auto texts = [this] {
        QStringList shown;
        for (const QLabel* label : panel->findChildren<QLabel*>())
            shown << label->text();
        for (const FitTextLabel* label : panel->findChildren<FitTextLabel*>())
            shown << label->text();
        for (const QPushButton* button : panel->findChildren<QPushButton*>())
            shown << button->text();
        return shown;
    };
    const auto panelTexts = [] {
        const S s = S::current();
        return QStringList{s.IDENTITY_uploadCommercialRecord(),
                           s.IDENTITY_uploadIdentityCard(),
                           s.IDENTITY_approvalCondition(),
                           s.RejectReason() + u':',
                           s.IDENTITY_requestSent(),
                           s.IDENTITY_CrPDF(),
                           s.IDENTITY_SendIdentityRequest(),
                           s.notApproved()};
    };
    const QStringList english = panelTexts();
    S::load("ar");
    const QStringList arabic = panelTexts();
    const QStringList shown = texts();
    for (qsizetype i = 0; i < english.size(); ++i) {
        EXPECT_TRUE(shown.contains(arabic[i])) << arabic[i].toStdString();
        EXPECT_FALSE(shown.contains(english[i])) << english[i].toStdString();
    }
    EXPECT_TRUE(shown.contains("Blurred copy"));
    S::load("en");
}

TEST_F(IdentityApprovalTest, ARowThatDoesNotFitWrapsBelow) {
    request(1);
    struct Case {
        int width;
        bool documentsBeside;
        bool detailsBeside;
    };
    for (const Case& c : {Case{1300, true, true}, Case{560, true, false}, Case{400, false, false}}) {
        panel->resize(c.width, 800);
        QCoreApplication::processEvents();
        const QRect record = panel->commercialRecordView()->geometry();
        const QRect card = panel->identityCardView()->geometry();
        const QRect details = panel->sendButton()->parentWidget()->geometry();
        EXPECT_EQ(card.top() == record.top(), c.documentsBeside) << c.width;
        EXPECT_EQ(details.top() < qMax(record.bottom(), card.bottom()), c.detailsBeside) << c.width;
        EXPECT_LE(details.right(), panel->width()) << c.width;
    }
}

} // namespace
} // namespace velmora::test
