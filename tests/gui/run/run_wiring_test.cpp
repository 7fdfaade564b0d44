#include "tests/gui/main_fixture.h"

#include "app/application_forms.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

namespace {

using RunWiring = MainWindowFixture;

// The program's start-up wires the run buttons: a click on b1 reaches the start checks.
TEST_F(RunWiring, TheStartButtonOfTheProgramsWindowRunsTheChecks) {
    CreateAllForms();
    frmMain->chkHTMLMode->setChecked(true);
    frmMain->chkAuto->setChecked(true);
    QTest::mouseClick(frmMain->b1, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{QStringLiteral("HTMLモードは、自動モードでは動作しません.")});
    DestroyAllForms();
}

} // namespace
