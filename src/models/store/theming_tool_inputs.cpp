#include "models/store/theming_tool_inputs.h"

#include "core/json_convert.h"
#include "models/store/theming_tool_model.h"

namespace velmora {

namespace {

void setText(const SharedTextController& controller, const std::optional<QString>& text) {
    controller->setText(text.value_or(QString()));
}

} // namespace

void DropDownChoiceInputs::fill(const DropDownThemingToolModel& choice) {
    setText(valueController, choice.value);
    setText(nameEnController, choice.nameEn);
    setText(nameArController, choice.nameAr);
}

void ThemingToolInputs::fill(const ThemingToolModel& tool) {
    setText(keyNameController, tool.keyName);
    setText(nameEnController, tool.nameEn);
    setText(nameArController, tool.nameAr);
    setText(hintEnController, tool.hintEn);
    setText(hintArController, tool.hintAr);
    numberController->setText(tool.numberDefaultValue ? QString::number(*tool.numberDefaultValue)
                                                      : QString());
    doubleController->setText(tool.doubleDefaultValue ? toQString(doubleText(*tool.doubleDefaultValue))
                                                      : QString());
    setText(urlController, tool.urlValue);
    setText(textEnController, tool.textValueEn);
    setText(textArController, tool.textValueAr);
    setText(tableNameController, tool.tableNameDefaultValue);
    tableStyleIDController->setText(tool.tableDefaultStyleID ? QString::number(*tool.tableDefaultStyleID)
                                                             : QString());
    dropDownChoices.clear();
    if (tool.typeID == qint64(ThemingToolType::DropDown) && tool.dropDownValues) {
        for (const auto& choice : *tool.dropDownValues) {
            dropDownChoices.append(DropDownChoiceInputs());
            dropDownChoices.back().fill(choice);
        }
    }
}

} // namespace velmora
