#pragma once

namespace corvane::labour {

// Lets the retained tender record read its captured programme rows and labour model with the
// programme's and the labour model's own readers.
void registerRetainedRecordReaders();

} // namespace corvane::labour
