#include "engine/core/text.h"
#include "frame/data.h"
#include "frame/developer.h"
#include "frame/move_scene.h"
#include "online/server_manager.h"

std::vector<std::string> TestButton::case_names() { return {}; }
void TestButton::OnStart() { set_shown(Scr_ServerManager::m_IsTestVersion); }
void TestButton::ActiveTestPanel() {}
void TestButton::UnActiveTestPanel() {}
void TestButton::DropDownValueChanged() {}
void TestButton::ActiveTestCase() {}
