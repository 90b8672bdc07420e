/*
 * Shows the wallet's coin count and counts quick taps on the coin button to toggle the cheats
 * console. Both subscriptions last only while the panel is enabled, and the wallet is looked up
 * afresh on each use, not kept.
 */
#include "ui/MoneyPanel.h"

#include <string>

#include "devtools/CheatsConsoleController.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/Player.h"
#include "progression/WalletDataManager.h"

void MoneyPanel::DescribeFields(engine::FieldTable<MoneyPanel>& f) {
    f.Field("_coinsText", &MoneyPanel::_coinsText)
        .Field("_cheatButton", &MoneyPanel::_cheatButton)
        .Field("_quickClickInterval", &MoneyPanel::_quickClickInterval)
        .Field("_requiredQuickClicks", &MoneyPanel::_requiredQuickClicks);
}

void MoneyPanel::OnEnable() {
    if (Hollowmere::WalletDataManager* wallet = Hollowmere::Player::Wallet())
        _coinsToken = wallet->OnCoinsChanged.Subscribe([this](int) { RefreshCoins(); });
    // Coins may have changed while the panel was disabled and not listening, so the text is
    // brought up to date at once.
    RefreshCoins();
    if (engine::Button* button = _cheatButton.get())
        _clickToken = button->onClick.Subscribe([this] { OnCheatClick(); });
}

void MoneyPanel::OnDisable() {
    if (Hollowmere::WalletDataManager* wallet = Hollowmere::Player::Wallet())
        wallet->OnCoinsChanged.Unsubscribe(_coinsToken);
    if (engine::Button* button = _cheatButton.get()) button->onClick.Unsubscribe(_clickToken);
    _coinsToken = _clickToken = 0;
}

void MoneyPanel::RefreshCoins() {
    engine::Text* text = _coinsText.get();
    const Hollowmere::WalletDataManager* wallet = Hollowmere::Player::Wallet();
    if (!text || !wallet) return;
    std::string shown = std::to_string(wallet->Coins());
    // Leaves the label untouched when the number is the same.
    if (text->text != shown) text->text = std::move(shown);
}

// With the defaults, taps 0.3 s apart count 0, 1, 2, 3, 4, so the fifth tap toggles the console
// and a sixth toggles it again. A gap above 0.5 s starts over at 0.
void MoneyPanel::OnCheatClick() {
    const float now = engine::Time::time;
    if (now - _lastClickTime <= _quickClickInterval) {
        ++_cheatClicks;
        if (_cheatClicks >= _requiredQuickClicks) CheatsConsoleController::ToggleConsole();
    } else {
        _cheatClicks = 0;
    }
    _lastClickTime = now;
}

HM_REGISTER(MoneyPanel);
