#pragma once

// The screen fixture of the catalog's structure pages (classifications, tags, brands, variants, option
// groups): the catalog editors' fixture with the structure routes and the catalog screens registered.

#include "api/classification_endpoints.h"
#include "api/product_endpoints.h"
#include "catalog_fixture.h"
#include "catalog_structure_routes.h"
#include "features/catalog/catalog_screens.h"
#include "navigation/permissions.h"
#include "ui/buttons.h"

#include <QPushButton>

namespace velmora::test {

class CatalogStructureTest : public CatalogEditorsTest {
protected:
    void SetUp() override {
        CatalogEditorsTest::SetUp();
        catalog::registerCatalogScreens();
        installTeamRights(); // the edit buttons ask the page's rights, as in the dashboard
    }

    // Answers the open question with "Yes".
    void answerYes() {
        ASSERT_TRUE(dialogShown());
        QTest::mouseClick(inDialog("yesButton"), Qt::LeftButton);
    }
    [[nodiscard]] qsizetype sent(const char* path) const {
        return backend.requestsTo(QLatin1String(path)).size();
    }
    [[nodiscard]] Json lastBody(const char* path) const {
        const auto request = backend.lastRequestTo(QLatin1String(path));
        return request ? request->json() : Json();
    }
    // The text fields of the last multipart request to the path; a file part by its name with "file:".
    [[nodiscard]] QMap<QString, QString> lastForm(const char* path) const {
        QMap<QString, QString> fields;
        if (const auto request = backend.lastRequestTo(QLatin1String(path)))
            for (const testbackend::FormPart& part : request->formParts())
                fields.insert(part.fileName ? QStringLiteral("file:") + part.name : part.name,
                              part.fileName ? *part.fileName : QString::fromUtf8(part.body));
        return fields;
    }
    // Signs in as a member who may only view the area, whose changes the backend refuses.
    void signInAsViewer(const QString& area) {
        signInAsMember({{area, 1}}, QStringLiteral("ecommerce"));
        backend.addViewOnlyMember(QStringLiteral("viewer@store.test"));
        signIn(testbackend::AuthRoutes::makeJwt(Json{{"MerchantID", "1001"}, {"sub", "viewer@store.test"}}));
    }

    testbackend::CatalogStructureRoutes structure{backend, catalog, editors};
};

} // namespace velmora::test
