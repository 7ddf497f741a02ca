#pragma once

// The cities of one shipping country that customers may choose at checkout: every city, the cities the
// store's delivery companies reach (with cities added or removed by hand), or a hand-picked list. The
// page loads the country's coverage, shows how many cities the choice yields while it changes, and saves
// the choice in one call. It is pushed from the country's card of the delivery price page.

#include "features/shipping/coverage_rules.h"

#include <QCoroTask>
#include <QWidget>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace velmora {

class SubmitButton;
class TitleWidget;

namespace shipping {

class DeliveryCitiesView : public QWidget {
    Q_OBJECT
public:
    DeliveryCitiesView(QString countryCode, QString countryName, QWidget* parent = nullptr);

    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] bool loaded() const { return m_answered; }
    [[nodiscard]] const std::optional<CityCoverageEntity>& coverage() const { return m_coverage; }
    [[nodiscard]] const CoverageChoice& choice() const { return m_choice; }
    [[nodiscard]] bool unsaved() const { return m_unsaved; }
    [[nodiscard]] SubmitButton* saveButton() const { return m_save; }
    [[nodiscard]] QLineEdit* listSearch() const { return m_listSearch; }
    [[nodiscard]] QWidget* content() const { return m_content; }
    [[nodiscard]] QList<CityCoverageCityEntity> cities() const;

    // What the controls run.
    void chooseMode(CoverageMode mode);
    void toggleCarrier(qint64 id);
    void toggleAdjust();
    void toggleCity(const CityCoverageCityEntity& city);
    void setShown(bool covered); // "Select shown" and "Clear shown"
    QCoro::Task<> save();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<> load();
    void markDirty(const std::function<void()>& change);
    void redraw();
    void retranslate();
    void placeBar();
    QWidget* buildModes();
    QWidget* buildCityRows();
    QWidget* buildResultList();

    QString m_countryCode;
    QString m_countryName;
    bool m_answered = false;
    std::optional<CityCoverageEntity> m_coverage;
    CoverageChoice m_choice;
    bool m_unsaved = false;
    bool m_resultShown = false;
    bool m_wide = true;

    TitleWidget* m_frame = nullptr;
    QBoxLayout* m_top = nullptr;
    QBoxLayout* m_bottom = nullptr;
    QWidget* m_bar = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_unsavedNote = nullptr;
    SubmitButton* m_save = nullptr;
    QWidget* m_content = nullptr;
    QLabel* m_intro = nullptr;
    QVBoxLayout* m_modesHolder = nullptr;
    QWidget* m_modes = nullptr;
    QLabel* m_resultCount = nullptr;
    QPushButton* m_resultHeader = nullptr;
    QWidget* m_resultBody = nullptr;
    QLineEdit* m_resultSearch = nullptr;
    QVBoxLayout* m_resultHolder = nullptr;
    QScrollArea* m_resultScroll = nullptr;
    QWidget* m_resultList = nullptr;
    QWidget* m_listArea = nullptr;
    QLineEdit* m_listSearch = nullptr;
    QPushButton* m_selectShown = nullptr;
    QPushButton* m_clearShown = nullptr;
    QVBoxLayout* m_rowsHolder = nullptr;
    QWidget* m_rows = nullptr;
};

} // namespace shipping
} // namespace velmora
