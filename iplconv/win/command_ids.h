// Menu commands, control ids and resource ids of the converter window.
#pragma once

namespace iplconv::win {

enum CommandId : unsigned {
    kMenuFile = 100,
    kCmdOpen,
    kCmdSave,
    kCmdExit,
    kMenuExtra,
    kCmdShowConverting,
    kCmdCompile,
    kMenuLanguage,
    kCmdGerman,
    kCmdEnglish,
    kMenuHelp,
    kCmdAbout,
};

enum ControlId : int {
    kHeaderListId = 1,
    kRecordListId = 2,
    kStatusBarId = 3,
    kConvertingTextId = 4,
};

}  // namespace iplconv::win
