// The store's look as the merchant changes it: a value of a design page, a site page of the footer and a
// block of the homepage, each read again after the demo store has restarted.
#include "l10n/s.h"
#include "features/storefront/site_look.h"
#include "journeys/journey.h"
#include "l10n/isolate.h"
#include "ui/fit_text_label.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

namespace velmora::journeys {

constexpr auto kHomepageRoute = "/theme/homepage-structure";

class StorefrontJourney : public Journey {
protected:
    // The design area from the side menu (it opens on the homepage builder), then the page of that name
    // from the design bar's chooser.
    void openDesignPage(const QString& page, const char* path) {
        const S s = S::current();
        ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.SITELOOK_title()));
        ASSERT_TRUE(waitFor([&] { return route() == QLatin1String(kHomepageRoute); }))
            << route().toStdString();
        if (qstrcmp(path, kHomepageRoute) != 0) {
            ASSERT_NO_FATAL_FAILURE(click(s.SITELOOK_choosePage()));
            ASSERT_NO_FATAL_FAILURE(chooseFromMenu(page));
            ASSERT_TRUE(waitFor([&] { return route() == QLatin1String(path); })) << route().toStdString();
        }
        settle();
    }
    // The question of the page answered "Yes", and the page's success toast (one more of it than before).
    void confirmAndSee(const QString& toast) {
        const qsizetype before = toasts().count(toast);
        ASSERT_NO_FATAL_FAILURE(answer("yesButton"));
        ASSERT_TRUE(waitFor([&] { return toasts().count(toast) > before; }))
            << toasts().join(" | ").toStdString();
        settle();
    }
};

// ---- A value of a design page

struct DesignChange {
    const char* name;
    QString (*page)();
    const char* route;
    const char* toolEn;
    const char* toolAr;
    const char* from;
    const char* to;
};

class DesignPageJourneys : public StorefrontJourney {
protected:
    void changeAndReread(const DesignChange& change) {
        const S s = S::current();
        const QString tool = inLanguage(change.toolEn, change.toolAr);
        ASSERT_NO_FATAL_FAILURE(openDesignPage(change.page(), change.route));
        QLineEdit* input = nullptr;
        ASSERT_TRUE(waitFor([&] { return (input = field(tool)) != nullptr; }))
            << change.name << ": " << shownTexts().join(" | ").toStdString();
        EXPECT_EQ(input->text(), QLatin1String(change.from)) << change.name;
        ASSERT_NO_FATAL_FAILURE(type(input, QLatin1String(change.to)));
        ASSERT_NO_FATAL_FAILURE(click(s.THEMING_update()));
        ASSERT_NO_FATAL_FAILURE(confirmAndSee(s.Theming_updatedSuccessfully()));

        ASSERT_NO_FATAL_FAILURE(restart());
        ASSERT_NO_FATAL_FAILURE(openDesignPage(change.page(), change.route));
        ASSERT_TRUE(waitFor([&] { return (input = field(tool)) != nullptr; })) << change.name;
        EXPECT_EQ(input->text(), QLatin1String(change.to)) << change.name;
    }
};

// The design pages each load the look their own part of it shows: the page editors (general settings),
// the footer and the navigation bar.
TEST_P(DesignPageJourneys, AChangedValueOfEachDesignPageIsThereAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const DesignChange changes[] = {
        {"general settings", [] { return S::current().TABS_generalSettings(); }, "/theme/general-settings",
         "Corner roundness", "استدارة الزوايا", "8", "14"},
        {"footer", [] { return S::current().TABS_PageFooter(); }, "/theme/page-footer", "Columns", "الأعمدة",
         "3", "5"},
        {"navigation bar", [] { return S::current().UPDATEAPP_navigationList(); }, "/theme/navigation-list",
         "Logo height", "ارتفاع الشعار", "56", "64"},
    };
    for (const DesignChange& change : changes)
        ASSERT_NO_FATAL_FAILURE(changeAndReread(change));
}

TEST_P(DesignPageJourneys, TypedCustomCssIsThereAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const S s = S::current();
    const QString page = l10n::pageLine(s.TABS_customCss());
    const QString rule = QStringLiteral(".product-card .price { color: #1f4e79; }");
    ASSERT_NO_FATAL_FAILURE(openDesignPage(page, "/theme/custom-css"));
    QWidget* code = nullptr;
    ASSERT_TRUE(waitFor([&] {
        code = named(QStringLiteral("customCssCode"));
        auto* edit = qobject_cast<QPlainTextEdit*>(code);
        return edit && edit->toPlainText().contains(QLatin1String("letter-spacing"));
    })) << shownTexts().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(type(code, rule));
    ASSERT_NO_FATAL_FAILURE(click(s.THEMING_update()));
    ASSERT_NO_FATAL_FAILURE(confirmAndSee(s.Theming_updatedSuccessfully()));

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(openDesignPage(page, "/theme/custom-css"));
    EXPECT_TRUE(waitFor([&] {
        auto* edit = qobject_cast<QPlainTextEdit*>(named(QStringLiteral("customCssCode")));
        return edit && edit->toPlainText() == rule;
    })) << shownTexts().join(" | ").toStdString();
}

// A section's own style, chosen in its chooser on the page (the buttons of the product card) after a click
// on the chooser's preview: the page shows the section in it, and it is there after a restart.
TEST_P(DesignPageJourneys, AStyleChosenForASectionIsShownAndKeptAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const S s = S::current();
    const QString minimal = inLanguage("Minimal (3)", "بسيط (3)");
    ASSERT_NO_FATAL_FAILURE(openDesignPage(s.TABS_productCard(), "/theme/product-card"));
    QWidget* chooser = nullptr;
    ASSERT_TRUE(waitFor([&] {
        return (chooser = named(QStringLiteral("referenceStyleChooser"))) != nullptr;
    })) << shownTexts().join(" | ").toStdString();
    ASSERT_FALSE(shows(minimal));
    ASSERT_NO_FATAL_FAILURE(click(chooser));
    // A click on the sheet's preview picture first, then the pointer goes straight to a row.
    QWidget* preview = nullptr;
    ASSERT_TRUE(waitFor([&] { return (preview = named(QStringLiteral("dropdownPreview"))) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(pointAndClick(preview));
    // The sheet's rows, each a picture of its style above its name.
    QWidget* choice = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QWidget* row :
             QApplication::activeWindow()->findChildren<QWidget*>(QStringLiteral("dropdownRow")))
            for (QLabel* name : row->findChildren<QLabel*>())
                if (row->isVisible() && l10n::withoutIsolates(name->text()) == minimal) choice = row;
        return choice != nullptr;
    })) << shownTexts().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(pointAndClick(choice));
    ASSERT_TRUE(waitFor([&] { return shows(minimal); })) << shownTexts().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(click(s.THEMING_update()));
    ASSERT_NO_FATAL_FAILURE(confirmAndSee(s.Theming_updatedSuccessfully()));

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(openDesignPage(s.TABS_productCard(), "/theme/product-card"));
    EXPECT_TRUE(waitFor([&] { return shows(minimal); })) << shownTexts().join(" | ").toStdString();
}

// The design pages from the keyboard alone: Tab brings the keyboard to the page chooser, Space opens its
// list on the page shown, Down walks it and Enter opens the page; the change made there is kept.
TEST_P(DesignPageJourneys, TheChooserTakesTheKeyboardToAnotherPageWhoseChangeIsKept) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const S s = S::current();
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.SITELOOK_title()));
    ASSERT_TRUE(waitFor([&] { return route() == QLatin1String(kHomepageRoute); })) << route().toStdString();
    settle();
    const auto chooser = [] {
        return qobject_cast<storefront::IconRowDropdown*>(QApplication::focusWidget());
    };
    for (int presses = 0; presses < 200 && !chooser(); ++presses)
        ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Tab));
    ASSERT_TRUE(chooser()) << "Tab never reached the page chooser";
    storefront::IconRowDropdown* pages = chooser();
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Space));
    ASSERT_TRUE(waitFor([&] { return pages->list() && pages->list()->isVisible(); }));
    const QString wanted = s.TABS_generalSettings();
    const auto current = [&] {
        const qsizetype row = pages->currentRow();
        return row >= 0 ? pages->rows()[row].title : QString();
    };
    for (int presses = 0; presses < 20 && current() != wanted; ++presses)
        ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Down));
    ASSERT_EQ(current(), wanted);
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Return));
    ASSERT_TRUE(waitFor([&] { return route() == QLatin1String("/theme/general-settings"); }))
        << route().toStdString();
    settle();

    const QString tool = inLanguage("Corner roundness", "استدارة الزوايا");
    QLineEdit* input = nullptr;
    ASSERT_TRUE(waitFor([&] { return (input = field(tool)) != nullptr; }))
        << shownTexts().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(type(input, QStringLiteral("12")));
    ASSERT_NO_FATAL_FAILURE(click(s.THEMING_update()));
    ASSERT_NO_FATAL_FAILURE(confirmAndSee(s.Theming_updatedSuccessfully()));
    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(openDesignPage(wanted, "/theme/general-settings"));
    ASSERT_TRUE(waitFor([&] { return (input = field(tool)) != nullptr; }));
    EXPECT_EQ(input->text(), QStringLiteral("12"));
}

INSTANTIATE_TEST_SUITE_P(Journeys, DesignPageJourneys, journeySettings(), settingName);

// ---- A site page of the footer

class FooterPagesJourney : public StorefrontJourney {
protected:
    void openFooterPages() {
        const S s = S::current();
        ASSERT_NO_FATAL_FAILURE(openDesignPage(s.TABS_PageFooter(), "/theme/page-footer"));
        ASSERT_NO_FATAL_FAILURE(click(s.TABS_footerLinks()));
        settle();
    }
    // The editor's name field and page of one language: its tab chosen, the name typed, the HTML typed.
    void writeLanguage(const QString& tab, const QString& label, const QString& name, const QString& html) {
        ASSERT_NO_FATAL_FAILURE(click(tab));
        ASSERT_TRUE(waitFor([&] { return field(label) != nullptr && !editorHtml().isNull(); }))
            << shownTexts().join(" | ").toStdString();
        settle();
        ASSERT_NO_FATAL_FAILURE(type(label, name));
        ASSERT_NO_FATAL_FAILURE(typeInEditor(html));
    }
    // The editor opened from the row's pencil shows both names and both contents.
    void expectEditorShows(const QString& rowText, const QString& english, const QString& englishHtml,
                           const QString& arabicName, const QString& arabicHtml) {
        const S s = S::current();
        ASSERT_NO_FATAL_FAILURE(clickRowAction(rowText, s.PAGES_VIEW_editLink()));
        for (const auto& [tab, label, name, html] :
             {std::tuple{QStringLiteral("English"), s.ADD_EDIT_PAGES_linkNameEnglish(), english, englishHtml},
              std::tuple{QStringLiteral("العربية"), s.ADD_EDIT_PAGES_linkNameArabic(), arabicName,
                         arabicHtml}}) {
            ASSERT_NO_FATAL_FAILURE(click(tab));
            EXPECT_TRUE(waitFor([&] { return field(label) && field(label)->text() == name; }))
                << name.toStdString() << " among " << shownTexts().join(" | ").toStdString();
            EXPECT_TRUE(waitFor([&] { return editorHtml() == html; }))
                << html.toStdString() << " shown as " << editorHtml().toStdString();
        }
    }
};

TEST_P(FooterPagesJourney, ASitePageIsCreatedReopenedEditedAndDeletedAcrossRestarts) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const S s = S::current();
    const QString english = QStringLiteral("English"), arabicTab = QStringLiteral("العربية");
    ASSERT_NO_FATAL_FAILURE(openFooterPages());
    ASSERT_NO_FATAL_FAILURE(click(s.PAGES_VIEW_addNewLink()));
    ASSERT_NO_FATAL_FAILURE(writeLanguage(english, s.ADD_EDIT_PAGES_linkNameEnglish(),
                                          QStringLiteral("Shipping Policy"),
                                          QStringLiteral("<p>Free shipping in <b>Muscat</b></p>")));
    ASSERT_NO_FATAL_FAILURE(writeLanguage(arabicTab, s.ADD_EDIT_PAGES_linkNameArabic(),
                                          QStringLiteral("سياسة الشحن"),
                                          QStringLiteral("<p>الشحن <b>مجانا</b> داخل مسقط</p>")));
    ASSERT_NO_FATAL_FAILURE(click(s.submit()));
    ASSERT_TRUE(waitFor([&] { return toasts().contains(s.ADD_EDIT_PAGES_linkCreatedSuccessfully()); }))
        << toasts().join(" | ").toStdString();
    ASSERT_TRUE(waitFor([&] { return showsRow(QStringLiteral("Shipping Policy")); }));

    // Reopened after a restart, from the row's pencil (the card's at 460), and edited.
    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(openFooterPages());
    ASSERT_NO_FATAL_FAILURE(expectEditorShows(
        QStringLiteral("Shipping Policy"), QStringLiteral("Shipping Policy"),
        QStringLiteral("<p>Free shipping in <b>Muscat</b></p>"), QStringLiteral("سياسة الشحن"),
        QStringLiteral("<p>الشحن <b>مجانا</b> داخل مسقط</p>")));
    ASSERT_NO_FATAL_FAILURE(writeLanguage(english, s.ADD_EDIT_PAGES_linkNameEnglish(),
                                          QStringLiteral("Delivery Policy"),
                                          QStringLiteral("<p>Free delivery in <i>all of Oman</i></p>")));
    ASSERT_NO_FATAL_FAILURE(click(s.submit()));
    ASSERT_TRUE(waitFor([&] { return toasts().contains(s.ADD_EDIT_PAGES_linkEditedSuccessfully()); }))
        << toasts().join(" | ").toStdString();
    ASSERT_TRUE(waitFor([&] { return showsRow(QStringLiteral("Delivery Policy")); }));

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(openFooterPages());
    EXPECT_FALSE(showsRow(QStringLiteral("Shipping Policy")));
    ASSERT_NO_FATAL_FAILURE(expectEditorShows(
        QStringLiteral("Delivery Policy"), QStringLiteral("Delivery Policy"),
        QStringLiteral("<p>Free delivery in <i>all of Oman</i></p>"), QStringLiteral("سياسة الشحن"),
        QStringLiteral("<p>الشحن <b>مجانا</b> داخل مسقط</p>")));
    ASSERT_NO_FATAL_FAILURE(click(named(QStringLiteral("descriptionBack"))));
    ASSERT_TRUE(waitFor([&] { return showsRow(QStringLiteral("Delivery Policy")); }));
    settle();
    ASSERT_NO_FATAL_FAILURE(clickRowAction(QStringLiteral("Delivery Policy"), s.delete_()));
    ASSERT_NO_FATAL_FAILURE(confirmAndSee(s.deletedSuccessfully()));
    EXPECT_TRUE(waitFor([&] { return !showsRow(QStringLiteral("Delivery Policy")); }));

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(openFooterPages());
    ASSERT_TRUE(waitFor([&] { return showsRow(QStringLiteral("Return")); })) << "the store's own pages stay";
    EXPECT_FALSE(showsRow(QStringLiteral("Delivery Policy")));
}

INSTANTIATE_TEST_SUITE_P(Journeys, FooterPagesJourney, narrowSettings(), settingName);

// ---- A block of the homepage

class HomepageJourney : public StorefrontJourney {
protected:
    // The titles of the homepage's block cards, top to bottom.
    [[nodiscard]] QStringList cardTitles() const {
        QWidget* list = named(QStringLiteral("homepageList"));
        if (!list) return {};
        QList<QWidget*> cards = list->findChildren<QWidget*>(QStringLiteral("blockCard"));
        cards.removeIf([](const QWidget* card) { return !card->isVisible(); });
        std::sort(cards.begin(), cards.end(), [list](const QWidget* a, const QWidget* b) {
            return a->mapTo(list, QPoint()).y() < b->mapTo(list, QPoint()).y();
        });
        QStringList titles;
        for (const QWidget* card : cards)
            if (auto* title = card->findChild<FitTextLabel*>(QStringLiteral("blockTitle")))
                titles << title->text();
        return titles;
    }
    [[nodiscard]] QList<QWidget*> shownCards() const {
        QWidget* list = named(QStringLiteral("homepageList"));
        QList<QWidget*> cards =
            list ? list->findChildren<QWidget*>(QStringLiteral("blockCard")) : QList<QWidget*>{};
        cards.removeIf([](const QWidget* card) { return !card->isVisible(); });
        std::sort(cards.begin(), cards.end(), [list](const QWidget* a, const QWidget* b) {
            return a->mapTo(list, QPoint()).y() < b->mapTo(list, QPoint()).y();
        });
        return cards;
    }
    // The palette's tile of that title, once the palette shows it.
    [[nodiscard]] QWidget* paletteTile(const QString& title) const {
        QWidget* palette = named(QStringLiteral("homepagePalette"));
        if (!palette) return nullptr;
        for (QWidget* tile : palette->findChildren<QWidget*>(QStringLiteral("paletteItem"))) {
            auto* label = tile->findChild<FitTextLabel*>(QStringLiteral("blockTitle"));
            if (tile->isVisible() && tile->height() > 0 && label && label->text() == title) return tile;
        }
        return nullptr;
    }
    void openHomepage() {
        ASSERT_NO_FATAL_FAILURE(openDesignPage({}, kHomepageRoute));
        ASSERT_TRUE(waitFor([&] { return cardTitles().size() >= 7; }))
            << shownTexts().join(" | ").toStdString();
        settle();
    }
};

TEST_P(HomepageJourney, ABlockAddedFromThePaletteAndMovedToTheTopStaysThere) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const S s = S::current();
    ASSERT_NO_FATAL_FAILURE(openHomepage());
    const QStringList before = cardTitles();
    const QString ratings = s.HOMEPAGESTRUCTURE_ratings();
    if (narrow()) {
        // The drawer's hint says how to open it, and a click on it opens it.
        EXPECT_TRUE(shows(s.HOMEPAGESTRUCTURE_Dragup())) << shownTexts().join(" | ").toStdString();
        ASSERT_NO_FATAL_FAILURE(click(s.HOMEPAGESTRUCTURE_Dragup()));
    }
    QWidget* tile = nullptr;
    ASSERT_TRUE(waitFor([&] { return (tile = paletteTile(ratings)) != nullptr; }))
        << shownTexts().join(" | ").toStdString();
    // On a narrow window a tile is held a moment before it follows the finger.
    ASSERT_NO_FATAL_FAILURE(
        drag(tile, named(QStringLiteral("homepageDragHere")), {-1, -1}, narrow() ? 1000 : 0));
    ASSERT_TRUE(waitFor([&] { return cardTitles().size() == before.size() + 1; }))
        << cardTitles().join(" | ").toStdString();
    settle();
    EXPECT_EQ(cardTitles().last(), ratings);

    // Moved by its handle onto the top card.
    QWidget* added = shownCards().last();
    QWidget* first = shownCards().first();
    ASSERT_NO_FATAL_FAILURE(drag(added->findChild<QWidget*>(QStringLiteral("blockHandle")), first,
                                 QPoint(first->width() / 2, 2)));
    QStringList expected = before;
    expected.prepend(ratings);
    ASSERT_TRUE(waitFor([&] { return cardTitles() == expected; })) << cardTitles().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(click(s.HOMEPAGESTRUCTURE_updateHomepage()));
    ASSERT_NO_FATAL_FAILURE(confirmAndSee(s.Theming_updatedSuccessfully()));

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(openHomepage());
    EXPECT_EQ(cardTitles(), expected);
    if (narrow()) {
        // The keyboard reaches the hint too: Tab brings it the focus, Enter opens the drawer.
        QWidget* hint = nullptr;
        for (int press = 0; press < 80 && !(hint && hint->hasFocus()); ++press) {
            ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Tab));
            hint = QApplication::focusWidget();
            if (hint && hint->objectName() != QLatin1String("homepageDrawerHint")) hint = nullptr;
        }
        ASSERT_TRUE(hint) << "Tab never reaches the drawer's hint";
        ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Return));
        EXPECT_TRUE(waitFor([&] { return paletteTile(ratings) != nullptr; }));
    }
}

INSTANTIATE_TEST_SUITE_P(Journeys, HomepageJourney, narrowSettings(), settingName);

} // namespace velmora::journeys
