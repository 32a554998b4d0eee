#pragma once
// Every text a screen shows and does not compute, looked up by key in the string table of the
// device's language ("Localized_en", "Localized_zh" or "Localized_jp", found through the
// engine's file search paths). The table is read on the first lookup and kept for the life of
// the process; while it is empty (file missing) every lookup tries to read it again.

// The text stored for `key`, or `key` itself when the table lacks it. `comment` is ignored.
// The result lives as long as the process (it points into the table) or as the caller's key;
// a null key gives "".
const char* LocalizedString(const char* key, const char* comment);
