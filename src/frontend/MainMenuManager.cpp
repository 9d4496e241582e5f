#include "frontend/MainMenuManager.h"

namespace sp {

void MainMenuManager::reset_statics() {
    friendlyBots = 2;
    enemyBots = 3;
    tdmPoints = 200;
    isTdm = false;
    isStoreClicked = false;
    _instane.reset();
}

void MainMenuManager::awake() {
    _instane = this;
}

void MainMenuManager::on_destroy() {
    if (_instane.get() == this) _instane.reset();
}

}  // namespace sp
