#pragma once

// The system's file dialogs: picking one or several files of given types, and choosing where to save.
// Screens reach them through current(), which tests replace with the fake.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::platform {

// A group of file types offered together ("Images": png, jpg, ...); extensions without the dot.
struct FileTypeGroup {
    QString label;
    QStringList extensions;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen files (at most one unless `several`); empty when the person cancelled.
    [[nodiscard]] virtual QStringList openFiles(const QList<FileTypeGroup>& groups, bool several) = 0;
    // The chosen path to save to, offering `suggestedName` (and the types, when given); nothing when the
    // person cancelled.
    [[nodiscard]] virtual std::optional<QString> saveFile(const QString& suggestedName,
                                                          const QList<FileTypeGroup>& types = {}) = 0;

    // The picture types the image picker offers, under the name the caller reads from its catalog (a
    // group's label is the program's own text: the dialog's filter shows it).
    [[nodiscard]] static FileTypeGroup pictures(const QString& label);
    // One picture from the person's files, or nothing.
    [[nodiscard]] static std::optional<QString> pickImage(const QString& label);

    // The process-wide dialogs; nullptr restores the real ones. The caller keeps ownership.
    [[nodiscard]] static FileDialogs& current();
    static void setCurrent(FileDialogs* dialogs);
};

class FakeFileDialogs : public FileDialogs {
public:
    QStringList openFiles(const QList<FileTypeGroup>& groups, bool several) override {
        askedGroups.append(groups);
        askedSeveral.append(several);
        return several ? toOpen : toOpen.mid(0, 1);
    }
    std::optional<QString> saveFile(const QString& suggestedName,
                                    const QList<FileTypeGroup>& types = {}) override {
        suggestedNames.append(suggestedName);
        askedSaveTypes.append(types);
        return saveAs;
    }
    QStringList toOpen;            // what the person picks
    std::optional<QString> saveAs; // where the person saves; nothing: cancelled
    QList<QList<FileTypeGroup>> askedGroups;
    QList<bool> askedSeveral;
    QStringList suggestedNames;
    QList<QList<FileTypeGroup>> askedSaveTypes;
};

} // namespace velmora::platform
