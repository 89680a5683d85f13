#include <gtest/gtest.h>

#include "resources/dialog_templates.h"
#include "resources/resource_table.h"

int main(int argc, char** argv) {
    // In the host the library's start-up does this; tests link the layers directly.
    RegisterResourceTable(DayloomResources());
    RegisterResourceTable(DayloomDialogTemplates());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
