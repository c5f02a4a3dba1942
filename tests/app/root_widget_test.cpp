#include "main.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

TEST(RootWidget, showsTheProductName) {
    std::unique_ptr<QWidget> root(corvane::createRootWidget(nullptr));
    root->show();
    auto* name = root->findChild<QLabel*>(QStringLiteral("productName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("Corvane"));
    EXPECT_TRUE(name->isVisible());
}
