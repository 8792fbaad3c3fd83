// The spreadsheet reader on any bytes, seeded with .xls files. The .xls reader runs in a child
// process; a child that FreeXL crashes must not count as a crash of the reader, so the child
// neither writes a crash unit nor fills the log with the sanitizer's report.
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include "sheet_reader_check.h"

extern "C" void __sanitizer_set_death_callback(void (*callback)(void));

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pthread_atfork(nullptr, nullptr, [] {
        __sanitizer_set_death_callback(nullptr);
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) ::dup2(null, STDERR_FILENO);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    kombora::fuzz::CheckSheetRead(data, size);
    return 0;
}
