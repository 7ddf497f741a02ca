#include "workbook.h"

#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <unzip.h>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace velmora::testbackend {

namespace {

constexpr auto kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr auto kRelations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr auto kPackageRelations = "http://schemas.openxmlformats.org/package/2006/relationships";
// A part larger than this is not read: an upload that inflates without end is refused, not followed.
constexpr qint64 kLargestPart = 64 * 1024 * 1024;

// ---- the archive in memory, through minizip's file functions ----

struct MemoryFile {
    QByteArray* bytes;
    qint64 position = 0;
};

voidpf openMemory(voidpf opaque, const void*, int) {
    return new MemoryFile{static_cast<QByteArray*>(opaque)};
}
uLong readMemory(voidpf, voidpf stream, void* buffer, uLong size) {
    auto* file = static_cast<MemoryFile*>(stream);
    const qint64 left = std::max<qint64>(0, file->bytes->size() - file->position);
    const qint64 count = std::min<qint64>(left, qint64(size));
    if (count > 0) std::memcpy(buffer, file->bytes->constData() + file->position, size_t(count));
    file->position += count;
    return uLong(count);
}
uLong writeMemory(voidpf, voidpf stream, const void* buffer, uLong size) {
    auto* file = static_cast<MemoryFile*>(stream);
    const qint64 end = file->position + qint64(size);
    if (end > file->bytes->size()) file->bytes->resize(end);
    std::memcpy(file->bytes->data() + file->position, buffer, size);
    file->position = end;
    return size;
}
ZPOS64_T tellMemory(voidpf, voidpf stream) {
    return ZPOS64_T(static_cast<MemoryFile*>(stream)->position);
}
long seekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* file = static_cast<MemoryFile*>(stream);
    qint64 base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = file->position;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = file->bytes->size();
    const qint64 to = base + qint64(offset);
    if (to < 0) return -1;
    file->position = to;
    return 0;
}
int closeMemory(voidpf, voidpf stream) {
    delete static_cast<MemoryFile*>(stream);
    return 0;
}
int memoryError(voidpf, voidpf) {
    return 0;
}

zlib_filefunc64_def memoryFunctions(QByteArray& bytes) {
    zlib_filefunc64_def functions{};
    functions.zopen64_file = openMemory;
    functions.zread_file = readMemory;
    functions.zwrite_file = writeMemory;
    functions.ztell64_file = tellMemory;
    functions.zseek64_file = seekMemory;
    functions.zclose_file = closeMemory;
    functions.zerror_file = memoryError;
    functions.opaque = &bytes;
    return functions;
}

class Archive {
public:
    explicit Archive(QByteArray bytes)
        : m_bytes(std::move(bytes)) {
        zlib_filefunc64_def functions = memoryFunctions(m_bytes);
        m_file = unzOpen2_64("workbook", &functions);
    }
    ~Archive() {
        if (m_file) unzClose(m_file);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    [[nodiscard]] bool isOpen() const { return m_file != nullptr; }
    // The inflated part; none when it is missing or unreadable.
    [[nodiscard]] std::optional<QByteArray> part(const QString& name) const {
        if (!m_file || unzLocateFile(m_file, name.toUtf8().constData(), 1) != UNZ_OK) return std::nullopt;
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(m_file, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
            qint64(info.uncompressed_size) > kLargestPart || unzOpenCurrentFile(m_file) != UNZ_OK)
            return std::nullopt;
        QByteArray out;
        char buffer[16384];
        int read = 0;
        while ((read = unzReadCurrentFile(m_file, buffer, sizeof buffer)) > 0) {
            out.append(buffer, read);
            if (out.size() > kLargestPart) break;
        }
        const bool whole = unzCloseCurrentFile(m_file) == UNZ_OK && read == 0;
        if (!whole) return std::nullopt;
        return out;
    }

private:
    QByteArray m_bytes;
    unzFile m_file = nullptr;
};

// ---- reading the XML parts ----

// "BC12" → 54 (columns from 0); -1 when the reference holds no column.
int columnOf(QStringView reference) {
    int column = 0;
    int letters = 0;
    for (const QChar c : reference) {
        if (c < u'A' || c > u'Z') break;
        column = column * 26 + (c.unicode() - u'A' + 1);
        ++letters;
    }
    return letters == 0 ? -1 : column - 1;
}

// The text of the element the reader stands on, with the <t> runs inside it joined (phonetic runs left out).
QString runsText(QXmlStreamReader& xml) {
    QString text;
    int depth = 1;
    bool phonetic = false;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (xml.name() == u"rPh")
                phonetic = true;
            else if (xml.name() == u"t" && !phonetic) {
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
                --depth;
            }
        } else if (xml.isEndElement()) {
            --depth;
            if (xml.name() == u"rPh") phonetic = false;
        }
    }
    return text;
}

QStringList sharedStrings(const QByteArray& part) {
    QStringList strings;
    QXmlStreamReader xml(part);
    while (xml.readNextStartElement()) {
        if (xml.name() == u"sst") continue;
        if (xml.name() == u"si")
            strings.append(runsText(xml));
        else
            xml.skipCurrentElement();
    }
    return strings;
}

std::optional<QList<QStringList>> sheetRows(const QByteArray& part, const QStringList& strings) {
    QList<QStringList> rows;
    QXmlStreamReader xml(part);
    int nextRow = 0;
    int nextColumn = 0;
    QStringList* row = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"row") {
            bool ok = false;
            const int number = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            const int index = ok && number > 0 ? number - 1 : nextRow;
            if (index < nextRow || index > 1048575) return std::nullopt;
            while (rows.size() <= index)
                rows.append(QStringList());
            row = &rows[index];
            nextRow = index + 1;
            nextColumn = 0;
        } else if (xml.name() == u"c" && row) {
            const int given = columnOf(xml.attributes().value(QLatin1String("r")));
            const int column = given >= 0 ? given : nextColumn;
            if (column > 16383) return std::nullopt;
            nextColumn = column + 1;
            const QString type = xml.attributes().value(QLatin1String("t")).toString();
            QString value;
            QString inlineText;
            while (xml.readNextStartElement()) {
                if (xml.name() == u"v")
                    value = xml.readElementText();
                else if (xml.name() == u"is")
                    inlineText = runsText(xml);
                else
                    xml.skipCurrentElement();
            }
            QString text;
            if (type == u"s") {
                bool ok = false;
                const int index = value.toInt(&ok);
                text = ok && index >= 0 && index < strings.size() ? strings[index] : QString();
            } else if (type == u"inlineStr") {
                text = inlineText;
            } else if (type == u"b") {
                text = value == u"1" ? QStringLiteral("true") : QStringLiteral("false");
            } else {
                text = value;
            }
            if (text.isEmpty()) continue;
            while (row->size() <= column)
                row->append(QString());
            (*row)[column] = text;
        }
    }
    if (xml.hasError()) return std::nullopt;
    return rows;
}

// ---- writing ----

QString cellReference(int column, int row) {
    QString letters;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row + 1);
}

QByteArray xmlPart(const std::function<void(QXmlStreamWriter&)>& body) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    body(xml);
    xml.writeEndDocument();
    return out;
}

QByteArray sheetPart(const WorkbookSheetOut& sheet) {
    return xmlPart([&sheet](QXmlStreamWriter& xml) {
        xml.writeStartElement(QStringLiteral("worksheet"));
        xml.writeDefaultNamespace(QLatin1String(kMain));
        xml.writeStartElement(QStringLiteral("sheetData"));
        for (int r = 0; r < sheet.rows.size(); ++r) {
            xml.writeStartElement(QStringLiteral("row"));
            xml.writeAttribute(QStringLiteral("r"), QString::number(r + 1));
            const QVariantList& cells = sheet.rows[r];
            for (int c = 0; c < cells.size(); ++c) {
                const QVariant& value = cells[c];
                if (!value.isValid()) continue;
                xml.writeStartElement(QStringLiteral("c"));
                xml.writeAttribute(QStringLiteral("r"), cellReference(c, r));
                const int type = value.typeId();
                if (type == QMetaType::Bool) {
                    xml.writeAttribute(QStringLiteral("t"), QStringLiteral("b"));
                    xml.writeTextElement(QStringLiteral("v"),
                                         value.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
                } else if (type == QMetaType::Double || type == QMetaType::LongLong ||
                           type == QMetaType::Int) {
                    xml.writeTextElement(QStringLiteral("v"), type == QMetaType::Double
                                                                  ? QString::number(value.toDouble(), 'g', 15)
                                                                  : QString::number(value.toLongLong()));
                } else {
                    xml.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
                    xml.writeStartElement(QStringLiteral("is"));
                    xml.writeStartElement(QStringLiteral("t"));
                    xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
                    xml.writeCharacters(value.toString());
                    xml.writeEndElement();
                    xml.writeEndElement();
                }
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeEndElement();
    });
}

bool addPart(zipFile zip, const char* name, const QByteArray& bytes) {
    zip_fileinfo info{};
    if (zipOpenNewFileInZip64(zip, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, 0) != ZIP_OK)
        return false;
    const bool written = zipWriteInFileInZip(zip, bytes.constData(), unsigned(bytes.size())) == ZIP_OK;
    return zipCloseFileInZip(zip) == ZIP_OK && written;
}

} // namespace

std::optional<QList<WorkbookSheet>> readWorkbook(const QByteArray& bytes) {
    const Archive archive(bytes);
    if (!archive.isOpen()) return std::nullopt;
    const std::optional<QByteArray> workbook = archive.part(QStringLiteral("xl/workbook.xml"));
    if (!workbook) return std::nullopt;

    // Relationship id → part name under the archive's root.
    QHash<QString, QString> targets;
    if (const auto relations = archive.part(QStringLiteral("xl/_rels/workbook.xml.rels"))) {
        QXmlStreamReader xml(*relations);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != u"Relationship") continue;
            QString target = xml.attributes().value(QLatin1String("Target")).toString();
            target = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
            targets.insert(xml.attributes().value(QLatin1String("Id")).toString(), target);
        }
    }
    QStringList strings;
    if (const auto shared = archive.part(QStringLiteral("xl/sharedStrings.xml")))
        strings = sharedStrings(*shared);

    QList<WorkbookSheet> sheets;
    QXmlStreamReader xml(*workbook);
    int ordinal = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != u"sheet") continue;
        ++ordinal;
        const QString id = xml.attributes().value(QLatin1String(kRelations), QLatin1String("id")).toString();
        const QString partName = targets.value(id, QStringLiteral("xl/worksheets/sheet%1.xml").arg(ordinal));
        const std::optional<QByteArray> part = archive.part(partName);
        if (!part) return std::nullopt;
        std::optional<QList<QStringList>> rows = sheetRows(*part, strings);
        if (!rows) return std::nullopt;
        sheets.append({xml.attributes().value(QLatin1String("name")).toString(), std::move(*rows)});
    }
    if (xml.hasError()) return std::nullopt;
    return sheets;
}

QByteArray writeWorkbook(const QList<WorkbookSheetOut>& sheets) {
    const QByteArray types = xmlPart([&sheets](QXmlStreamWriter& xml) {
        xml.writeStartElement(QStringLiteral("Types"));
        xml.writeDefaultNamespace(
            QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
        const auto byExtension = [&xml](const char* extension, const char* type) {
            xml.writeEmptyElement(QStringLiteral("Default"));
            xml.writeAttribute(QStringLiteral("Extension"), QLatin1String(extension));
            xml.writeAttribute(QStringLiteral("ContentType"), QLatin1String(type));
        };
        const auto byName = [&xml](const QString& name, const char* type) {
            xml.writeEmptyElement(QStringLiteral("Override"));
            xml.writeAttribute(QStringLiteral("PartName"), name);
            xml.writeAttribute(QStringLiteral("ContentType"), QLatin1String(type));
        };
        byExtension("rels", "application/vnd.openxmlformats-package.relationships+xml");
        byExtension("xml", "application/xml");
        byName(QStringLiteral("/xl/workbook.xml"),
               "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
        for (int i = 0; i < sheets.size(); ++i)
            byName(QStringLiteral("/xl/worksheets/sheet%1.xml").arg(i + 1),
                   "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
        xml.writeEndElement();
    });
    const auto relationships = [](const QList<std::pair<QString, QString>>& entries, const char* type) {
        return xmlPart([&entries, type](QXmlStreamWriter& xml) {
            xml.writeStartElement(QStringLiteral("Relationships"));
            xml.writeDefaultNamespace(QLatin1String(kPackageRelations));
            for (const auto& [id, target] : entries) {
                xml.writeEmptyElement(QStringLiteral("Relationship"));
                xml.writeAttribute(QStringLiteral("Id"), id);
                xml.writeAttribute(QStringLiteral("Type"), QLatin1String(type));
                xml.writeAttribute(QStringLiteral("Target"), target);
            }
            xml.writeEndElement();
        });
    };
    QList<std::pair<QString, QString>> sheetEntries;
    for (int i = 0; i < sheets.size(); ++i)
        sheetEntries.append(
            {QStringLiteral("rId%1").arg(i + 1), QStringLiteral("worksheets/sheet%1.xml").arg(i + 1)});
    const QByteArray workbook = xmlPart([&sheets](QXmlStreamWriter& xml) {
        xml.writeStartElement(QStringLiteral("workbook"));
        xml.writeDefaultNamespace(QLatin1String(kMain));
        xml.writeNamespace(QLatin1String(kRelations), QStringLiteral("r"));
        xml.writeStartElement(QStringLiteral("sheets"));
        for (int i = 0; i < sheets.size(); ++i) {
            xml.writeEmptyElement(QStringLiteral("sheet"));
            xml.writeAttribute(QStringLiteral("name"), sheets[i].name);
            xml.writeAttribute(QStringLiteral("sheetId"), QString::number(i + 1));
            xml.writeAttribute(QLatin1String(kRelations), QStringLiteral("id"),
                               QStringLiteral("rId%1").arg(i + 1));
        }
        xml.writeEndElement();
        xml.writeEndElement();
    });

    QByteArray out;
    zlib_filefunc64_def functions = memoryFunctions(out);
    zipFile zip = zipOpen2_64("workbook", APPEND_STATUS_CREATE, nullptr, &functions);
    if (!zip) return {};
    bool written = addPart(zip, "[Content_Types].xml", types) &&
                   addPart(zip, "_rels/.rels",
                           relationships({{QStringLiteral("rId1"), QStringLiteral("xl/workbook.xml")}},
                                         "http://schemas.openxmlformats.org/officeDocument/2006/"
                                         "relationships/officeDocument")) &&
                   addPart(zip, "xl/workbook.xml", workbook) &&
                   addPart(zip, "xl/_rels/workbook.xml.rels",
                           relationships(sheetEntries, "http://schemas.openxmlformats.org/officeDocument/"
                                                       "2006/relationships/worksheet"));
    for (int i = 0; written && i < sheets.size(); ++i)
        written = addPart(zip, QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1).toUtf8().constData(),
                          sheetPart(sheets[i]));
    if (zipClose(zip, nullptr) != ZIP_OK || !written) return {};
    return out;
}

HeadedSheet::HeadedSheet(const WorkbookSheet& sheet) {
    if (sheet.rows.isEmpty()) return;
    for (const QString& header : sheet.rows.first())
        m_headers.append(header.simplified().toCaseFolded());
    m_rows = sheet.rows.mid(1);
    // Blank rows after the last filled one are no rows of the sheet.
    while (!m_rows.isEmpty() && isBlank(m_rows.size() - 1))
        m_rows.removeLast();
}

int HeadedSheet::column(const QString& header) const {
    return int(m_headers.indexOf(header.simplified().toCaseFolded()));
}

QString HeadedSheet::cell(qsizetype row, const QString& header) const {
    const int c = column(header);
    if (c < 0 || row < 0 || row >= m_rows.size() || c >= m_rows[row].size()) return {};
    return m_rows[row][c].trimmed();
}

bool HeadedSheet::isBlank(qsizetype row) const {
    return std::all_of(m_rows[row].cbegin(), m_rows[row].cend(),
                       [](const QString& cell) { return cell.trimmed().isEmpty(); });
}

const WorkbookSheet* sheetNamed(const QList<WorkbookSheet>& sheets, const QString& name) {
    for (const WorkbookSheet& sheet : sheets)
        if (sheet.name.compare(name, Qt::CaseInsensitive) == 0) return &sheet;
    return sheets.isEmpty() ? nullptr : &sheets.first();
}

std::optional<bool> workbookFlag(const QString& cell) {
    const QString value = cell.trimmed().toCaseFolded();
    for (const char* yes : {"yes", "true", "1", "x"})
        if (value == QLatin1String(yes)) return true;
    if (value == QStringLiteral("نعم")) return true;
    for (const char* no : {"no", "false", "0", ""})
        if (value == QLatin1String(no)) return false;
    if (value == QStringLiteral("لا")) return false;
    return std::nullopt;
}

} // namespace velmora::testbackend
