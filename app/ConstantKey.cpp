#include "app/ConstantKey.h"
