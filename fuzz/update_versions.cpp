// The version record of the update check as it arrives: it converts or fails with a conversion error, and
// the installer it announces is kept directly inside the installer folder, under a plain name, or nowhere.
// The bytes are also tried as the announced file name itself.

#include "fuzz_target.h"

#include "core/json_convert.h"
#include "models/store/notification_records.h"
#include "session/update_flow.h"

using velmora::session::UpdateFlow;

namespace {

void place(const QString& announced) {
    static const QString folder = QStringLiteral("/velmora-fuzz/updates");
    const QString path = UpdateFlow::installerPathIn(folder, announced);
    if (path.isEmpty()) return;
    FUZZ_CHECK(path.startsWith(folder + u'/'));
    const QString name = path.mid(folder.size() + 1);
    FUZZ_CHECK(!name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
               !name.contains(u'\\') && !name.contains(u':'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    place(QString::fromUtf8(bytes));
    const Json json = velmora::parseJson(bytes);
    if (!json.is_object()) return 0;
    try {
        const auto versions = velmora::MinMaxAppversionsEntity::fromJson(json);
        for (const auto& version : {versions.minimumAppVersion, versions.maximumAppVersion})
            if (version && version->fileName) place(*version->fileName);
    } catch (const velmora::ConversionError&) {
    }
    return 0;
}
