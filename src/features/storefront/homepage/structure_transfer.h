#pragma once

// The homepage structure's exchange as a ZIP file: sent and fetched directly with the login token (the
// request layer is not involved), picked and saved through the platform's file dialogs, and the warning
// before an import replaces the whole homepage.

#include "net/direct_transfer.h"

#include <QCoroTask>

#include <optional>

class QWidget;

namespace velmora::storefront::homepage {

inline constexpr auto kImportStructurePath = "/api/Theming/ImportHomePageStructure";
inline constexpr auto kExportStructurePath = "/api/Theming/ExportHomePageStructure";

// The import's warning: true for "Proceed".
[[nodiscard]] QCoro::Task<bool> confirmImport(QWidget* context);
// One ZIP file picked by the merchant (its bytes and base name); none when cancelled or unreadable.
[[nodiscard]] std::optional<net::DirectFile> pickStructureFile();

struct ImportOutcome {
    bool success = false;
    QString message; // the toast of a refusal
};
[[nodiscard]] QCoro::Task<ImportOutcome> uploadStructure(net::DirectFile file);
// How an import answer reads.
[[nodiscard]] ImportOutcome importOutcomeOf(const net::DirectAnswer& answer);

struct ExportOutcome {
    std::optional<QByteArray> bytes; // a ZIP file's bytes
    QString message;                 // the toast of a failure
};
[[nodiscard]] QCoro::Task<ExportOutcome> downloadStructure();
[[nodiscard]] ExportOutcome exportOutcomeOf(const net::DirectAnswer& answer);
// Offers the bytes under "<name>.zip" and writes them where the merchant chose; false when cancelled or
// not written.
bool saveStructureFile(const QString& name, const QByteArray& bytes);

} // namespace velmora::storefront::homepage
