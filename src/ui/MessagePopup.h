/*
 * Declares a popup that adds one text label to Popup, filled through Init by its opener.
 */
#pragma once

#include <string>

#include "platform/core/ObjectRef.h"
#include "ui/Popup.h"

namespace engine {
class Text;
}

// A plain message.
class MessagePopup : public Popup {
public:
    void Init(const std::string& text);

    static void DescribeFields(engine::FieldTable<MessagePopup>& f);

private:
    engine::ObjectRef<engine::Text> _messageText;
};
