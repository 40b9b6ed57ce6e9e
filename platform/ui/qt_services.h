#pragma once
// The Qt implementation of the message service, installed by the programs.
namespace korva::platform::ui {
void installQtServices();
}
