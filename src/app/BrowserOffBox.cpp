#include "app/BrowserOffBox.h"

#include "platform/QtText.h"
#include "skin/MsgBoxDlg.h"
#include "texts/LangTexts.h"

namespace vizo {

namespace {
// Columns 0 Korean, 1 English, 4 Russian.
// clang-format off
const LangTexts kBrowserOffTitle{{"지도와 인쇄 미리보기를 사용할 수 없습니다.", "The map and the print preview are off.", "", "", "Карта и предпросмотр печати отключены.", ""}};
const LangTexts kBrowserOffReason{{"내장 브라우저는 root 권한에서 샌드박스 없이 실행되지 않습니다. 일반 사용자로 실행하거나 VIZO_WEBENGINE_NO_SANDBOX=1을 설정하십시오.",
                                   "The embedded browser does not run as root with its sandbox. Start the viewer as a normal user, or set VIZO_WEBENGINE_NO_SANDBOX=1.", "", "",
                                   "Встроенный браузер не работает от root с песочницей. Запустите программу обычным пользователем или задайте VIZO_WEBENGINE_NO_SANDBOX=1.", ""}};
const LangTexts kModuleMissingReason{{"뷰어의 내장 브라우저 모듈이 없거나 불러올 수 없습니다. 뷰어를 다시 설치하십시오.",
                                     "The viewer's embedded browser module is missing or does not load. Install the viewer again.", "", "",
                                     "Модуль встроенного браузера отсутствует или не загружается. Установите программу заново.", ""}};
// clang-format on
}  // namespace

void SetUpBrowserOffBox(CMsgBoxDlg& box, int languageIndex, BrowserOff why) {
  box.SetType(CMsgBoxDlg::kTypeWarning);
  box.SetText1(ToQString(kBrowserOffTitle.in(languageIndex)));
  box.SetText2(ToQString((why == BrowserOff::AsRoot ? kBrowserOffReason : kModuleMissingReason).in(languageIndex)));
}

}  // namespace vizo
