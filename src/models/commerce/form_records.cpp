#include "models/commerce/form_records.h"

#include "core/record_table.h"

namespace velmora {

VELMORA_RECORD_IMPL(FormDataTypeEntity, id, typeEn, typeAr, localizedType)

VELMORA_RECORD_IMPL(FormItemEntity, itemID, formID, itemTitle, itemDataTypeID, itemDataType, isMandatory,
                    differFromCreatorID, classificationID)

VELMORA_RECORD_IMPL(FormEntity, id, title, creationDate, items)

VELMORA_RECORD_IMPL(FormFillingItemEntity, id, qcFormFillingID, baedInFormItemID, basedInFormItem, itemValue,
                    orderID, order, productID, product, adminID, admin)

VELMORA_RECORD_IMPL(FormFillingEntity, id, basedInFormID, basedInForm, createdByID, createdBy, creationDate,
                    modifiedByID, modifiedBy, modificationDate, items, link)

} // namespace velmora
