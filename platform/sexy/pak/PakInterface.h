#pragma once
// The framework's packed-file functions. No archive format is supported yet, so every call
// reads plain files; names are resolved by the file layer (backslashes, case).
#include <cstddef>
#include <cstdio>
#include <string>

namespace Sexy {

struct PFILE;

// The process's open pak, or null: files come from disk.
class PakInterface;
PakInterface* GetPakPtr();

PFILE* p_fopen(const char* name, const char* mode);
int p_fclose(PFILE* file);
// Reads up to count elements of size bytes; answers the whole elements read.
std::size_t p_fread(void* buffer, std::size_t size, std::size_t count, PFILE* file);
// origin: SEEK_SET, SEEK_CUR, SEEK_END. 0 on success.
int p_fseek(PFILE* file, long offset, int origin);
long p_ftell(PFILE* file);
int p_feof(PFILE* file);
int p_fgetc(PFILE* file);
int p_ungetc(int c, PFILE* file);
char* p_fgets(char* buffer, int size, PFILE* file);

// True when p_fopen can open the name for reading.
bool p_exists(const char* name);

} // namespace Sexy
