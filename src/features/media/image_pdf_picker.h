#pragma once

// The form field for one picture or one PDF: it shows the stored file (by its address) or the one picked
// since the form opened, picks a new one, discards a pick, opens a picture in the image editor or the
// crop-and-extend editor, and shows the file's size. The owning form keeps the controller and reads it
// when it saves.

#include <QByteArray>
#include <QColor>
#include <QObject>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <optional>

class QLabel;
class QVariantAnimation;

namespace velmora {
class FitTextLabel;
}

namespace velmora::media {

enum class FileTypeExtension { image, pdf, unknown };

// By the text after the address's last "." in lower case, a query included: "pdf" a PDF; jpg, jpeg,
// png, gif, bmp and webp a picture; anything else unknown.
[[nodiscard]] FileTypeExtension determineFileType(const QString& url);

// The part of a download that has arrived, while its total is known and not overrun; none otherwise
// (the ring then spins without a value).
[[nodiscard]] std::optional<double> loadedFraction(qint64 received, qint64 total);

class ImagePDFPickerController : public QObject {
    Q_OBJECT
public:
    explicit ImagePDFPickerController(QObject* parent = nullptr);

    [[nodiscard]] const std::optional<QByteArray>& pickedBytes() const { return m_pickedBytes; }
    [[nodiscard]] bool isChanged() const { return m_isChanged; }
    [[nodiscard]] const std::optional<QString>& existingUrl() const { return m_existingUrl; }
    [[nodiscard]] std::optional<FileTypeExtension> fileType() const { return m_fileType; }
    // Something to show: picked bytes or a stored address.
    [[nodiscard]] bool hasFile() const;

    // The stored file's address; the type follows it while nothing is picked.
    void setExistingImageOrPDF(const std::optional<QString>& url);
    void updateBytes(QByteArray bytes, FileTypeExtension type);
    // Drops the pick: the stored file shows again.
    void reset();

signals:
    void changed();

private:
    [[nodiscard]] std::optional<FileTypeExtension> storedType() const;

    std::optional<QByteArray> m_pickedBytes;
    bool m_isChanged = false;
    std::optional<QString> m_existingUrl;
    std::optional<FileTypeExtension> m_fileType;
};

// The size of the file at the address, asked by HEAD once per run while the answer is usable.
[[nodiscard]] QCoro::Task<std::optional<qint64>> fetchRemoteSize(QString url);
[[nodiscard]] std::optional<qint64> cachedRemoteSize(const QString& url);
void clearRemoteSizes(); // tests

// 0xFFE0E0E0 when the picture's opaque pixels are light on average (over 180), else white; nothing when
// it cannot be read or has no pixel of alpha 128 or more.
[[nodiscard]] std::optional<QColor> backdropForPicture(const QByteArray& bytes);

// The room the field keeps on either side of its picture box.
inline constexpr int pickerSideRoom = 10;

struct ImagePDFPickerOptions {
    QWidget* trailing = nullptr;
    int width = 200;
    int height = 200;
    bool allowPdf = false;
    bool allowCamera = false;
    bool enabled = true;
};

class ImagePDFPickerView : public QWidget {
    Q_OBJECT
public:
    ImagePDFPickerView(const QString& title, ImagePDFPickerController& controller,
                       std::optional<QString> existingUrl, ImagePDFPickerOptions options = {},
                       QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setExistingUrl(std::optional<QString> url);
    void setEnabledForEditing(bool enabled);
    [[nodiscard]] bool enabledForEditing() const { return m_options.enabled; }
    [[nodiscard]] ImagePDFPickerController& controller() const { return m_controller; }
    [[nodiscard]] QColor backdropColor() const { return m_backdrop; }
    [[nodiscard]] QWidget* pictureBox() const { return m_box; }
    [[nodiscard]] QWidget* toolsRow() const { return m_tools; }
    [[nodiscard]] QWidget* removeCircle() const { return m_removeCircle; }
    [[nodiscard]] QLabel* sizeText() const { return m_sizeText; }
    // What the box shows (tests).
    [[nodiscard]] const QImage& shownPicture() const { return m_picture; }
    [[nodiscard]] qreal animationValue() const { return m_scale; }
    // While a stored picture loads: the part of it that has arrived (none while its size is unknown).
    [[nodiscard]] bool loadingStored() const { return m_loading; }
    [[nodiscard]] std::optional<double> loadFraction() const { return m_fraction; }
    [[nodiscard]] QWidget* loadingRing() const { return m_ring; }

    // A tap on the picture area.
    void tap();
    void remove();
    QCoro::Task<> edit();
    QCoro::Task<> crop();

private:
    void refresh();
    void checkBrightness();
    void loadContent();
    void showProgress();
    void replayAnimation();
    void pickImage();
    void pickPdf();
    QCoro::Task<std::optional<QByteArray>> obtainBytes();

    ImagePDFPickerController& m_controller;
    std::optional<QString> m_existingUrl;
    ImagePDFPickerOptions m_options;
    FitTextLabel* m_title = nullptr;
    QWidget* m_box = nullptr;
    QWidget* m_tools = nullptr;
    QWidget* m_removeCircle = nullptr;
    QLabel* m_sizeText = nullptr;
    QLabel* m_sizeHelp = nullptr;
    QVariantAnimation* m_animation = nullptr;
    qreal m_scale = 1;
    QColor m_backdrop = Qt::white;
    std::optional<QString> m_brightnessKey;
    std::optional<QString> m_askingSize;
    QImage m_picture;
    bool m_loading = false;
    std::optional<double> m_fraction;
    std::optional<QString> m_fetching;
    int m_load = 0; // numbers the loads; only the newest applies
    QWidget* m_ring = nullptr;
    // The stored picture once fetched, and the backdrop its brightness asks for.
    std::optional<QString> m_storedUrl;
    QImage m_storedPicture;
    std::optional<QColor> m_storedBackdrop;

    friend class PickerBox;
};

} // namespace velmora::media
