#include "services/application_forms.h"

#include "mainwindow/font_size_form.h"
#include "mainwindow/link_input_form.h"
#include "mainwindow/main_form.h"
#include "mainwindow/sub12_form.h"
#include "mainwindow/sub13_form.h"
#include "mainwindow/sub1_form.h"
#include "mainwindow/sub2_form.h"
#include "mainwindow/sub3_form.h"
#include "mainwindow/sub4_form.h"
#include "mainwindow/update_dlg_form.h"
#include "services/date_time_form.h"
#include "services/html_form.h"
#include "services/sub5_form.h"
#include "services/sub6_form.h"
#include "services/sub7_form.h"

namespace {

template <typename Form> void Create(Form*& instance) {
    instance = new Form;
}

template <typename Form> void Destroy(Form*& instance) {
    delete instance;
    instance = nullptr;
}

} // namespace

void CreateAllForms() {
    Create(frmMain);
    Create(frmSUB1);
    Create(frmSub2);
    Create(frmSub3);
    Create(frmSub4);
    Create(frmSub5);
    Create(frmDateTime);
    Create(frmSub6);
    Create(frmSub7);
    Create(frmUpdateDLg);
    Create(frmHTML);
    Create(frmSub12);
    Create(frmFontSize);
    Create(frmLinkInput);
    Create(frmSub13);
}

void DestroyAllForms() {
    Destroy(frmSub13);
    Destroy(frmLinkInput);
    Destroy(frmFontSize);
    Destroy(frmSub12);
    Destroy(frmHTML);
    Destroy(frmUpdateDLg);
    Destroy(frmSub7);
    Destroy(frmSub6);
    Destroy(frmDateTime);
    Destroy(frmSub5);
    Destroy(frmSub4);
    Destroy(frmSub3);
    Destroy(frmSub2);
    Destroy(frmSUB1);
    Destroy(frmMain);
}
