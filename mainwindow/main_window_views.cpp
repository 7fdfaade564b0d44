/*
 * Builds view values that bundle TfrmMain's controls, lists, HTTP clients and services, each view
 * carrying only what one part of the work touches. RunViewOf composes the other four builders with
 * its own members, so every sub-view it holds comes from the same window. Views are built afresh
 * on every call. IdHTTP1 and IdHTTP2 are dereferenced here, so they must exist before any view
 * that names them is built.
 */
#include "mainwindow/main_window_views.h"

#include "browsing/browser_routines.h"
#include "mainwindow/main_form.h"
#include "schedule/schedule_row.h"

// The braces fill the view by position, so their order must match the view's members; swapping two
// controls of the same type would still compile. Each video row joins a site, a number (YouTube 1
// through Nicovideo 4), its schedule tag, its tab, keyword edit, fetch button, combo box and the
// lists of found and posted videos.
SearchView SearchViewOf(TfrmMain& main) {
    return {main,
            main.Browser(),
            main.activity,
            *main.IdHTTP1,
            *main.IdHTTP2,
            main.Services,
            main.PageControl2,
            main.chkAuto,
            main.chkMv_YNotDESC,
            main.eURL,
            main.LSyoriMsgTopLeft,
            {{
                {VideoSite::YouTube, 1, schedule::kTagMovieY, main.TabSheet4, main.eMvKWD_Y, main.bGetMv_Y,
                 main.cboMv_Y, main.slMv_Y, main.slPostedMv_Y},
                {VideoSite::Dailymotion, 2, schedule::kTagMovieD, main.TabSheet7, main.eMvKWD_D,
                 main.bGetMv_D, main.cboMv_D, main.slMv_D, main.slPostedMv_D},
                {VideoSite::Fc2Video, 3, schedule::kTagMovieF, main.TabSheet5, main.eMvKWD_F, main.bGetMv_F,
                 main.cboMv_F, main.slMv_F, main.slPostedMv_F},
                {VideoSite::Nicovideo, 4, schedule::kTagMovieN, main.TabSheet6, main.eMvKWD_N, main.bGetMv_N,
                 main.cboMv_N, main.slMv_N, main.slPostedMv_N},
            }}};
}

// Only the browser's flgStop flag is passed here, not the browser itself, together with the news,
// headline and MZ search controls and the server, PHP address and password edits.
SourcesView SourcesViewOf(TfrmMain& main) {
    return {main,
            main.activity,
            main.Browser().flgStop,
            *main.IdHTTP1,
            main.PageControl1,
            main.PageControl2,
            main.chkAuto,
            main.cboNewsG,
            main.cboHeadLine,
            main.bGetHead,
            main.slHeadLine,
            main.eEbKWD_MZ,
            main.bEbKWD_MZ,
            main.cboEb_MZ,
            main.eSyokaiID_MZ,
            main.chkEbTanURL_MZ,
            main.slEb_MZ,
            main.eSvNM,
            main.ePhpURL,
            main.ePhpPass};
}

// Gathers the blog-list buttons, the site list, the category word and the status labels, together
// with the browser and the first HTTP client.
BlogButtonsView BlogButtonsViewOf(TfrmMain& main) {
    return {main,           main.Browser(), main.activity,
            *main.IdHTTP1,  main.Services,  main.LvSiteItiran,
            main.eCateWord, main.lblTest,   main.LSyoriMsgTopLeft,
            main.eURL,      main.bWatch,    main.bLogin};
}

// The smallest view: the window, PageControl1 and the account selector.
ScheduleView ScheduleViewOf(TfrmMain& main) {
    return {main, main.PageControl1, main.cboSelectTID};
}

// The four sub-views are built here as well, so a run sees controls such as chkAuto and
// PageControl2 both through its own members and through a sub-view.
RunView RunViewOf(TfrmMain& main) {
    return {main,
            main.Browser(),
            main.Services,
            SearchViewOf(main),
            SourcesViewOf(main),
            BlogButtonsViewOf(main),
            ScheduleViewOf(main),
            main.LSyoriMsgTopLeft,
            main.bEnd,
            main.PageControl2,
            main.memFree1,
            main.chkFreeRdm1,
            main.memFree2,
            main.chkFreeRdm2,
            main.chkHTMLMode,
            main.LvSiteItiran,
            main.bBAdd,
            main.bBEdit,
            main.bWatch,
            main.bLogin,
            main.bBDel,
            main.cboSelectTID,
            main.eCateWord,
            main.chkAuto,
            main.bCchedule,
            main.b1,
            main.b2,
            main.lblIng,
            main.lblTweetKbn,
            main.lblTweetTtl,
            main.lblAutoLog,
            main.LvTIDItiran,
            main.strLastPostURL,
            main.slPostedNews,
            main.slPostedEb_MZ,
            main.slPostedLog};
}
