#include "platform/file_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIcon>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QTreeView>

#include <algorithm>

namespace velmora::platform {
namespace file_dialogs_detail {

// The style lays a dialog button's icon and caption over each other on a right-to-left page, which cuts the
// caption at the button's edge ("افتح", "ألغ"): the dialog's buttons show their captions alone, in both
// languages.
void captionsOnly(QWidget& dialog) {
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        for (QAbstractButton* button : buttons->buttons())
            button->setIcon(QIcon());
}

// The questions the file dialog asks of its own (replace a file that is there?) are its children: each
// shows its captions alone too, once its buttons are there (a child is polished as it is first shown).
class QuestionCaptions : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildPolished)
            if (auto* question = qobject_cast<QMessageBox*>(static_cast<QChildEvent*>(event)->child()))
                captionsOnly(*question);
        return QObject::eventFilter(watched, event);
    }
};

// The columns of the list in the page's direction: the size and date in the interface's locale (the
// application's default one, Western digits) where the model writes the system's, and each of them, and the
// type, as a run of its own, so that "6.84 KiB" and a date keep their order on a right-to-left page.
class ReadingOrderColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    enum Column { name, size, type, modified };

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || index.column() == Column::name)
            return QIdentityProxyModel::data(index, role);
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        const QModelIndex source = mapToSource(index);
        QString text = QIdentityProxyModel::data(index, role).toString();
        if (files && index.column() == Column::size && !files->isDir(source))
            text = QLocale().formattedDataSize(files->size(source));
        else if (files && index.column() == Column::modified)
            text = QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        if (text.isEmpty()) return text;
        return QChar(0x2068) + text + QChar(0x2069); // a first-strong isolate
    }
};

// The name takes what the size, type and date leave, each of them as wide as what it shows.
void fitColumns(QFileDialog& dialog) {
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list) return;
    QHeaderView* header = list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(ReadingOrderColumns::name, QHeaderView::Stretch);
    for (const int column :
         {ReadingOrderColumns::size, ReadingOrderColumns::type, ReadingOrderColumns::modified})
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

QString filterOf(const FileTypeGroup& group) {
    QStringList patterns;
    for (const QString& extension : group.extensions)
        patterns << QStringLiteral("*.") + extension;
    return group.label + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

QString filterOf(const QList<FileTypeGroup>& groups) {
    QStringList filters;
    for (const FileTypeGroup& group : groups)
        filters << filterOf(group);
    return filters.join(QStringLiteral(";;"));
}

// A file type reads "label (*.png *.jpg)": on a right-to-left page the patterns, which are left to right,
// took the page's direction at their edges and showed as "(png *.jpg *.webp.*) الصور". The list of types
// shows each pattern as a run of its own, and the brackets and the list between them in the page's
// direction: from the right on an Arabic page, the first pattern next to the label. The dialog filters by
// its own copy of the types, not by the list's words.
void patternsReadInOrder(QFileDialog& dialog) {
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (!types) return;
    for (int i = 0; i < types->count(); ++i) {
        const QString type = types->itemText(i);
        const qsizetype open = type.lastIndexOf(QStringLiteral(" ("));
        if (open <= 0 || !type.endsWith(u')')) continue;
        QStringList patterns;
        for (const QString& pattern : type.mid(open + 2).chopped(1).split(u' ', Qt::SkipEmptyParts))
            patterns << QChar(0x2066) + pattern + QChar(0x2069);
        types->setItemText(i, type.left(open) + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
}

// The folder box and its list show paths, which read from the left on an Arabic page too: laid out in the
// page's direction a path's first slash went to the far end ("work/review/"). Each shows as a left-to-right
// run of its own; the dialog goes by each entry's address, not by its words.
class PathsReadFromTheLeft : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override {
        const QVariant value = QIdentityProxyModel::data(index, role);
        if (role != Qt::DisplayRole) return value;
        const QString text = value.toString();
        if (text.isEmpty()) return text;
        return QChar(0x2066) + text + QChar(0x2069);
    }
};

void pathsReadFromTheLeft(QFileDialog& dialog) {
    auto* folder = dialog.findChild<QComboBox*>(QStringLiteral("lookInCombo"));
    if (!folder || !folder->model()) return;
    // The box keeps its own list of places, which it fills as the dialog moves: the list goes under the
    // words shown, which the box would otherwise delete as its old model.
    QAbstractItemModel* places = folder->model();
    auto* shown = new PathsReadFromTheLeft(folder);
    places->setParent(shown);
    shown->setSourceModel(places);
    folder->setModel(shown);
}

// A saved file keeps one of the offered types' endings, so that the open dialog, which lists only those
// types, finds it again: a name typed without one (or with another) gets the first type's.
QString withTypeSuffix(const QString& path, const QList<FileTypeGroup>& types) {
    if (path.isEmpty() || types.isEmpty() || types.first().extensions.isEmpty()) return path;
    const QString name = path.mid(std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1);
    for (const FileTypeGroup& group : types)
        for (const QString& extension : group.extensions)
            if (name.size() > extension.size() + 1 && name.endsWith(u'.' + extension, Qt::CaseInsensitive))
                return path;
    return path + u'.' + types.first().extensions.first();
}

// The dialog is made and ended here, over the window in front. Its event loop runs while the screen that
// asked waits: when that window goes meanwhile, the dialog goes with it and the answer is "cancelled"
// (QFileDialog's own static functions keep the dialog on their stack, where its window's end would delete
// it a second time).
QStringList runDialog(QFileDialog::AcceptMode mode, QFileDialog::FileMode files, const QString& suggested,
                      const QString& filter, const QString& defaultSuffix = {}) {
    QPointer<QWidget> over = QApplication::activeWindow();
    QPointer<QFileDialog> dialog = new QFileDialog(over, {}, suggested, filter);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(files);
    // The dialog asks before replacing a file under the name it is saved as, the type's ending included.
    dialog->setDefaultSuffix(defaultSuffix);
    dialog->setProxyModel(new ReadingOrderColumns(dialog));
    fitColumns(*dialog);
    captionsOnly(*dialog);
    patternsReadInOrder(*dialog);
    pathsReadFromTheLeft(*dialog);
    dialog->installEventFilter(new QuestionCaptions(dialog));
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog) return {};
    const QStringList chosen = accepted ? dialog->selectedFiles() : QStringList();
    delete dialog;
    return chosen;
}

class SystemDialogs : public FileDialogs {
public:
    QStringList openFiles(const QList<FileTypeGroup>& groups, bool several) override {
        const QStringList chosen =
            runDialog(QFileDialog::AcceptOpen,
                      several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile, {}, filterOf(groups));
        return several ? chosen : chosen.mid(0, 1);
    }
    std::optional<QString> saveFile(const QString& suggestedName,
                                    const QList<FileTypeGroup>& types) override {
        const QString suffix = types.isEmpty() || types.first().extensions.isEmpty()
                                   ? QString()
                                   : types.first().extensions.first();
        const QStringList chosen = runDialog(QFileDialog::AcceptSave, QFileDialog::AnyFile,
                                             withTypeSuffix(suggestedName, types), filterOf(types), suffix);
        if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
        return withTypeSuffix(chosen.first(), types);
    }
};

FileDialogs* g_currentDialogs = nullptr;

} // namespace file_dialogs_detail

FileTypeGroup FileDialogs::pictures(const QString& label) {
    return {label, {"png", "jpg", "jpeg", "gif", "bmp", "webp"}};
}

std::optional<QString> FileDialogs::pickImage(const QString& label) {
    const QStringList files = current().openFiles({pictures(label)}, false);
    if (files.isEmpty()) return std::nullopt;
    return files.first();
}

FileDialogs& FileDialogs::current() {
    static file_dialogs_detail::SystemDialogs real;
    return file_dialogs_detail::g_currentDialogs ? *file_dialogs_detail::g_currentDialogs : real;
}

void FileDialogs::setCurrent(FileDialogs* dialogs) {
    file_dialogs_detail::g_currentDialogs = dialogs;
}

} // namespace velmora::platform
