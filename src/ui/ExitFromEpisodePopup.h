#pragma once

#include "platform/core/ObjectRef.h"
#include "ui/Popup.h"

namespace engine {
class Text;
}

// The end of an episode: the coins and experience of the run; closing it returns to the menu.
class ExitFromEpisodePopup : public Popup {
public:
    void Awake() override;
    void OnClose() override;

    static void DescribeFields(engine::FieldTable<ExitFromEpisodePopup>& f);

private:
    engine::ObjectRef<engine::Text> _experienceCounter;
    engine::ObjectRef<engine::Text> _moneyCounter;
};
