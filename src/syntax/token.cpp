// Placeholder; the token model's functions are being written.
#include "syntax/token.h"
