#include "models/commerce/form_records.h"

namespace velmora {

VELMORA_RECORD_IMPL(FormDataTypeEntity, field("id", &FormDataTypeEntity::id),
                    field("typeEn", &FormDataTypeEntity::typeEn),
                    field("typeAr", &FormDataTypeEntity::typeAr),
                    field("localizedType", &FormDataTypeEntity::localizedType))

VELMORA_RECORD_IMPL(FormItemEntity, field("itemID", &FormItemEntity::itemID),
                    field("formID", &FormItemEntity::formID), field("itemTitle", &FormItemEntity::itemTitle),
                    field("itemDataTypeID", &FormItemEntity::itemDataTypeID),
                    field("itemDataType", &FormItemEntity::itemDataType),
                    field("isMandatory", &FormItemEntity::isMandatory),
                    field("differFromCreatorID", &FormItemEntity::differFromCreatorID),
                    field("classificationID", &FormItemEntity::classificationID))

VELMORA_RECORD_IMPL(FormEntity, field("id", &FormEntity::id), field("title", &FormEntity::title),
                    field("creationDate", &FormEntity::creationDate), field("items", &FormEntity::items))

VELMORA_RECORD_IMPL(FormFillingItemEntity, field("id", &FormFillingItemEntity::id),
                    field("qcFormFillingID", &FormFillingItemEntity::qcFormFillingID),
                    field("baedInFormItemID", &FormFillingItemEntity::baedInFormItemID),
                    field("basedInFormItem", &FormFillingItemEntity::basedInFormItem),
                    field("itemValue", &FormFillingItemEntity::itemValue),
                    field("orderID", &FormFillingItemEntity::orderID),
                    field("order", &FormFillingItemEntity::order),
                    field("productID", &FormFillingItemEntity::productID),
                    field("product", &FormFillingItemEntity::product),
                    field("adminID", &FormFillingItemEntity::adminID),
                    field("admin", &FormFillingItemEntity::admin))

VELMORA_RECORD_IMPL(FormFillingEntity, field("id", &FormFillingEntity::id),
                    field("basedInFormID", &FormFillingEntity::basedInFormID),
                    field("basedInForm", &FormFillingEntity::basedInForm),
                    field("createdByID", &FormFillingEntity::createdByID),
                    field("createdBy", &FormFillingEntity::createdBy),
                    field("creationDate", &FormFillingEntity::creationDate),
                    field("modifiedByID", &FormFillingEntity::modifiedByID),
                    field("modifiedBy", &FormFillingEntity::modifiedBy),
                    field("modificationDate", &FormFillingEntity::modificationDate),
                    field("items", &FormFillingEntity::items), field("link", &FormFillingEntity::link))

} // namespace velmora
