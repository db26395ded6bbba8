// The editor commands that its panes bring: the vehicle commands of the icons' menus and
// the commands on landscape pictures. Rows of the command table name them.
#pragma once

#include "app/CMainWindowCommandTable.h"

namespace editorcommands {

// Leaves a command disabled: the menus that carry it answer for it themselves.
void NotAnswered(CMainWindow& window, CommandT command, EditorCommandState& state);

// 'delT', 'deAT': the vehicle of the parameter, or its whole train, is removed.
void RemoveVehicle(CMainWindow& window, CommandT command, void* param);
// 'revT' also turns the running direction; 'revA' reverses only.
void ReverseVehicle(CMainWindow& window, CommandT command, void* param);
// 'cutB' uncouples at the begin side, 'cutE' at the end side.
void UncoupleVehicle(CMainWindow& window, CommandT command, void* param);
// 'camT': the camera follows the vehicle's train.
void FollowVehicle(CMainWindow& window, CommandT command, void* param);

} // namespace editorcommands

namespace editorcommands {

// Whether a landscape picture with its item is selected on the landscape layer.
bool HasPicture(const CMainWindow& window);
// Cut, copy and clear of the selected picture (cut and clear save undo first).
void CutPicture(CMainWindow& window);
void CopyPicture(CMainWindow& window);
void ClearPicture(CMainWindow& window);
// 'ldRT', 'ldRH' (and 'Rot0', 'Rvsh' on a picture): a quarter turn, a mirror.
void PictureStatus(CMainWindow& window, CommandT command, EditorCommandState& state);
void RotatePicture(CMainWindow& window, CommandT command, void* param);
void MirrorPicture(CMainWindow& window, CommandT command, void* param);
// 'ldmT', 'ldmt' (not on top already), 'ldmB', 'ldmb' (not at the bottom already).
void StackStatus(CMainWindow& window, CommandT command, EditorCommandState& state);
void StackPicture(CMainWindow& window, CommandT command, void* param);
// 'ldAC': a landscape picture of random terrain, made on the landscape layer.
void AutoCreatePicture(CMainWindow& window, CommandT command, void* param);

} // namespace editorcommands
