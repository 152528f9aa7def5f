// The program state that the shell and the editors share: the record cfg, the files the
// mission in memory came from, and the one setter of the open file's name. Every routine
// reaches the state through the globals here; none takes it as a parameter.
#pragma once
#include <cstdint>

#include "platform/bytefile.h"
#include "platform/dirsearch.h"
#include "platform/sidefiles.h"

struct CONFIG {
  // The mission's bytes differ from its file's: the history decides, nothing sets it.
  bool unsaved() const;
  uint8_t file_open;        // a mission is in memory
  ffblk found;              // directory record of the mission in memory; its name is the target of Save
  uint8_t menu;             // current top-level menu (MENU_FILE, MENU_MISSION, MENU_MESSAGES)
  uint8_t file_choice;      // entry of the File menu highlighted when it opens
  uint8_t mission_choice;   // the same for the Mission menu
  uint8_t messages_choice;  // the same for the Messages menu
};

enum { MENU_FILE = 0, MENU_MISSION = 1, MENU_MESSAGES = 2 };

extern CONFIG cfg;

// Names the mission in memory: cfg.found (the whole directory record) and tie.file_name
// together.
void SetOpenFileName(const ffblk& entry);
// The same for a mission without a directory record (a new one): only the name of cfg.found
// changes.
void SetOpenFileName(const char* name);

// The files the mission in memory came from or has been saved to. A save onto an existing file
// that is none of them asks first.
void MissionOriginsClear();
void MissionOriginsAdd(const platform::FileId& id);
bool MissionOriginsHas(const platform::FileId& id);

// What the mission's own file was when it was opened or last saved (size -1: there was none);
// Save asks before it replaces a file that has changed on disk since.
void MissionStampSet(const platform::FileStamp& stamp);
const platform::FileStamp& MissionStamp();
