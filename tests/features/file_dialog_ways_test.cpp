// The messaging pages' and the order's ways into Qt's own file dialog, each opened from its own button as
// a merchant does and closed by Cancel, by Escape and by Open with a real file: the button and the page it
// was opened from (and the sheet before it, for a chat's attachment) are still there when the dialog's loop
// ends, and an opened file is sent.
#include "broadcast_routes.h"
#include "contact_routes.h"
#include "conversation_fixture.h"
#include "features/broadcasts/broadcasts_screens.h"
#include "features/broadcasts/whatsapp_broadcast_compose_view.h"
#include "features/broadcasts/whatsapp_broadcast_view.h"
#include "features/broadcasts/whatsapp_contacts_view.h"
#include "features/orders/order_attachments.h"
#include "features/orders/order_details_view.h"
#include "features/orders/orders_screens.h"
#include "location_routes.h"
#include "navigation/permissions.h"
#include "order_routes.h"
#include "platform/file_dialogs.h"
#include "support/file_dialog_ways.h"
#include "ui/alert_dialogs.h"
#include "workbook.h"

#include <QAbstractButton>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolButton>

namespace velmora::test {
namespace {

class FileDialogWaysTest;

struct Way {
    const char* name;
    // Opens the screen and answers the button that leads to the dialog (or to the sheet before it).
    QAbstractButton* (FileDialogWaysTest::*open)();
    // The sheet's entry that opens the dialog; none: the button opens it.
    const char* sheetEntry;
    const char* file;
    // Where an opened file is sent.
    const char* sentTo;
};

class FileDialogWaysTest : public FileDialogWays<ConversationTest, Way> {
public: // the ways' table names the openings below
    void SetUp() override {
        FileDialogWays::SetUp();
        broadcasts::registerBroadcastScreens();
        orders::registerOrdersScreens();
        signInAsOwner();
        installTeamRights(); // the order's upload asks the page's rights, as in the dashboard
    }

    QAbstractButton* contactsImport() {
        auto* view = ScreenTest::open<broadcasts::WhatsappContactsView>(QStringLiteral("/whatsapp/contacts"));
        if (!view || !waitFor([&] { return !view->list().busy(); })) return nullptr;
        page = view;
        return view->importButton();
    }
    QAbstractButton* broadcastNumbersImport() {
        auto* list =
            ScreenTest::open<broadcasts::WhatsappBroadcastView>(QStringLiteral("/whatsapp/broadcast"));
        if (!list) return nullptr;
        list->openNew();
        broadcasts::WhatsappBroadcastComposeView* composer = nullptr;
        if (!waitFor([&] {
                composer = shownScreen<broadcasts::WhatsappBroadcastComposeView>();
                return composer && !composer->loading();
            }))
            return nullptr;
        page = composer;
        return composer->importButton();
    }
    QAbstractButton* orderAttachment() {
        router().replaceAll(QStringLiteral("/orders"));
        router().push(QStringLiteral("/orders/1207"));
        orders::OrderDetailsView2* details = nullptr;
        if (!waitFor([&] {
                details = shownScreen<orders::OrderDetailsView2>();
                return details && details->answered() && !details->isLoading() && !details->statusesLoading();
            }))
            return nullptr;
        page = details;
        for (auto* panel : details->findChildren<orders::OrderAttachments*>())
            if (panel->isVisibleTo(details)) return panel->uploadButton();
        return nullptr;
    }
    QAbstractButton* chatAttachment() {
        inbox::WhatsappConversationView* chat = open(77);
        page = chat;
        return chat ? chat->attachButton() : nullptr;
    }

    // A real file of the test's own folder: a workbook of one number, or a small picture.
    QString file(const char* name) {
        QFile out(folder.filePath(QLatin1String(name)));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        if (QString::fromLatin1(name).endsWith(QLatin1String(".xlsx"))) {
            out.write(
                testbackend::writeWorkbook({{QStringLiteral("Numbers"),
                                             {{QStringLiteral("Name"), QStringLiteral("Phone")},
                                              {QStringLiteral("Sara"), QStringLiteral("96891234567")}}}}));
        } else {
            QImage picture(8, 8, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            picture.save(&out, "PNG");
        }
        return out.fileName();
    }

    testbackend::ContactRoutes contacts{backend, routes};
    testbackend::LocationRoutes locations{backend};
    testbackend::BroadcastRoutes broadcastRoutes{backend, &routes.templates};
    testbackend::OrderRoutes orderRoutes{backend};
    QPointer<QWidget> page;
};

TEST_P(FileDialogWaysTest, WhatTheDialogWasOpenedFromOutlivesIt) {
    const auto& [way, answer] = GetParam();
    QPointer<QAbstractButton> button = (this->*way.open)();
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->isEnabled());
    const QString path = file(way.file);
    RealFileDialog dialog(answer, {path});
    dialog.watch(button, QStringLiteral("its button"));
    dialog.watch(page, QStringLiteral("the page"));
    press(button);
    if (way.sheetEntry) {
        QPointer<QAbstractButton> entry;
        ASSERT_TRUE(waitFor([&] {
            AlertDialog* sheet = app->findChild<AlertDialog*>();
            entry = sheet ? sheet->findChild<QAbstractButton*>(QLatin1String(way.sheetEntry)) : nullptr;
            return entry && entry->isVisible();
        }));
        press(entry);
    }
    ASSERT_TRUE(dialog.waitAnswered());
    EXPECT_TRUE(dialog.destroyedWhileOpen().isEmpty())
        << dialog.destroyedWhileOpen().join(u',').toStdString();
    ASSERT_TRUE(page);
    const QString sent = QString::fromLatin1(way.sentTo);
    if (answer == RealFileDialog::Open)
        EXPECT_TRUE(waitFor([&] { return !backend.requestsTo(sent).isEmpty(); }));
    else
        EXPECT_TRUE(backend.requestsTo(sent).isEmpty());
}

const Way kWays[] = {
    {"ContactsImport", &FileDialogWaysTest::contactsImport, nullptr, "contacts.xlsx",
     testbackend::ContactRoutes::kImportPath},
    {"BroadcastNumbersImport", &FileDialogWaysTest::broadcastNumbersImport, nullptr, "numbers.xlsx",
     testbackend::BroadcastRoutes::kImportPath},
    {"OrderAttachment", &FileDialogWaysTest::orderAttachment, nullptr, "gift-note.png",
     testbackend::OrderRoutes::kUploadPath},
    {"ChatAttachment", &FileDialogWaysTest::chatAttachment, "attachEntry0", "photo.png",
     testbackend::InboxRoutes::kMediaReplyPath},
};

INSTANTIATE_TEST_SUITE_P(MessagingAndOrders, FileDialogWaysTest, everyAnswer(kWays), wayAndAnswerName<Way>);

} // namespace
} // namespace velmora::test
