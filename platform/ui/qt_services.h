#pragma once
// The Qt implementation of the message service and the dialog font, installed by the programs.
namespace korva::platform::ui {
void installQtServices();
}
