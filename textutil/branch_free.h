#pragma once

// `pick` when `condition` holds, else `otherwise`, by masks: compilers turn a conditional expression
// into a branch, which text that mixes one-byte and longer characters mispredicts at every turn.
inline unsigned Select(bool condition, unsigned pick, unsigned otherwise) {
    return otherwise ^ ((pick ^ otherwise) & (0U - condition));
}
