#pragma once

// The text inputs of a look editor for one theming tool. The editor keeps these beside the tool (the
// record stays a plain value): it fills them from the tool when it shows it and after applying saved
// values, and reads what is typed back into the tool.

#include "core/text_controller.h"

#include <QList>

namespace velmora {

struct DropDownThemingToolModel;
struct ThemingToolModel;

struct DropDownChoiceInputs {
    SharedTextController valueController = makeTextController();
    SharedTextController nameEnController = makeTextController();
    SharedTextController nameArController = makeTextController();

    // The three texts, an unset one as the empty text.
    void fill(const DropDownThemingToolModel& choice);
};

struct ThemingToolInputs {
    SharedTextController keyNameController = makeTextController();
    SharedTextController nameEnController = makeTextController();
    SharedTextController nameArController = makeTextController();
    SharedTextController hintEnController = makeTextController();
    SharedTextController hintArController = makeTextController();
    SharedTextController numberController = makeTextController();
    SharedTextController doubleController = makeTextController();
    SharedTextController urlController = makeTextController();
    SharedTextController textEnController = makeTextController();
    SharedTextController textArController = makeTextController();
    SharedTextController tableNameController = makeTextController();
    SharedTextController tableStyleIDController = makeTextController();
    // A drop-down's choices, in order (none for other types).
    QList<DropDownChoiceInputs> dropDownChoices;

    // Every value as text (an unset value as the empty text; a decimal in its shortest form, "2.0"),
    // and for a drop-down the inputs of each choice.
    void fill(const ThemingToolModel& tool);
};

} // namespace velmora
