/*
 * Puts the caller's text into the popup's label; opening, pausing and closing come from Popup.
 */
#include "ui/MessagePopup.h"

#include "platform/ui/Text.h"

void MessagePopup::DescribeFields(engine::FieldTable<MessagePopup>& f) {
    f.Field("_messageText", &MessagePopup::_messageText);
}

void MessagePopup::Init(const std::string& text) {
    if (engine::Text* message = _messageText.get()) message->text = text;
}

HM_REGISTER_DERIVED(MessagePopup, Popup);
