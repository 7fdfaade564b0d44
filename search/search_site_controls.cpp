/*
 * Maps each video site to its main-window controls: the PageControl2 index, the schedule tag, the
 * tab sheet, the keyword box, the button, the hit combo, and the hit and posted lists on the form.
 */
#include "search/search_site_controls.h"

#include "mainwindow/main_form.h"
#include "schedule/schedule_row.h"

VideoSiteControls ControlsOf(TfrmMain& form, VideoSite site) {
    switch (site) {
    case VideoSite::YouTube:
        return {site,         1,           schedule::kTagMovieY, form.TabSheet4, form.eMvKWD_Y, form.bGetMv_Y,
                form.cboMv_Y, form.slMv_Y, form.slPostedMv_Y};
    case VideoSite::Dailymotion:
        return {site,         2,           schedule::kTagMovieD, form.TabSheet7, form.eMvKWD_D, form.bGetMv_D,
                form.cboMv_D, form.slMv_D, form.slPostedMv_D};
    case VideoSite::Fc2Video:
        return {site,         3,           schedule::kTagMovieF, form.TabSheet5, form.eMvKWD_F, form.bGetMv_F,
                form.cboMv_F, form.slMv_F, form.slPostedMv_F};
    case VideoSite::Nicovideo:
        break;
    }
    // Nicovideo, and any value the switch does not name, gets page 4 and the N controls. The pages
    // run 1 to 4 in kVideoSites order.
    return {site,         4,           schedule::kTagMovieN, form.TabSheet6, form.eMvKWD_N, form.bGetMv_N,
            form.cboMv_N, form.slMv_N, form.slPostedMv_N};
}
