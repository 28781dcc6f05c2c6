// The record's code as a module of its own, with Qt SQL, loaded at the first check.
#include "ProgressDatabase.h"

extern "C" Q_DECL_EXPORT const RecordFunctions *tessaranRecordFunctions()
{
    return &linkedRecordFunctions();
}
