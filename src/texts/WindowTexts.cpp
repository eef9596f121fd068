#include "texts/WindowTexts.h"

namespace vizo {

// clang-format off
const LoadingTexts kLoadingTexts{
    {{"파일을 로딩중입니다.", "Loading the file...", "Rec File Loading...", "文件正在加载中", "Загружается видеофайл", ""}},
    {{"녹화 파일이 없습니다.", "Recording files are not in the folder.", "No Record", "无录制影像", "Нет записей", ""}},
    {{"확 인", "Ok", "Ok", "确认", "Ок", ""}},
};

// The over-limit text directly follows a number, hence the leading space in English: a limit of 10
// reads "10 character limited."
const MemoTexts kMemoTexts{
    {{"메모", "Memo", "Memo", "备忘录", "заметка", ""}},
    {{"자 까지만 입력이 가능합니다.", " character limited.", " character limited.", "请输入一个较小的数字超过10个字", "введите число менее хх символов", ""}},
    {{"확 인", "Ok", "Ok", "确认", "Ок", ""}},
    {{"취 소", "Cancel", "Cancel", "取消", "Отмена", ""}},
    {{"메모를 저장하지 못했습니다.", "The memo could not be saved.", "Memo not saved", "无法保存备忘录。", "Не удалось сохранить заметку.", ""}},
    {{"카드가 꽂혀 있고 쓸 수 있는지 확인하십시오.", "Is the card in and writable?", "Card in and writable?", "请检查存储卡是否可写入。", "Карта вставлена и доступна для записи?", ""}},
};

// The Korean line break splits the question over the box's two lines: "[ 00:25 ] 지점에" first, the
// rest below.
const BookmarkQuestions kBookmarkQuestions{
    {{"지점에\n북마크를 설정하겠습니까 ?", "Do you want to create the bookmark?", "Do you want to create the bookmark?", "是否在此处添加书签？", "Добавить закладку?", ""}},
    {{"지점의\n북마크를 삭제하겠습니까 ?", "Do you want to remove the bookmark?", "Delete Bookmark ?", "删除此处书签？", "Удалить закладку?", ""}},
};

const CaptureTexts kCaptureTexts{
    {{"캡쳐가 완료되었습니다.", "Capturing is complete.", "", "", "Выделение было произведено.", ""}},
    {{"폴더열기", "Open", "", "", "Открыть", ""}},
    {{"닫기", "Close", "", "", "Закрыть", ""}},
};

const MessageBoxCaptions kMessageBoxCaptions{
    {{"확 인", "Ok", "", "", "Ок", ""}},
    {{"취 소", "Cancel", "", "", "Отмена", ""}},
    {{"예", "Yes", "", "", "Да", ""}},
    {{"아니오", "No", "", "", "Нет", ""}},
};

const TimeUnits kTimeUnits{
    {{"시", "h", "h", "时", "Ч", ""}},
    {{"분", "m", "m", "分", "М", ""}},
    {{"초", "s", "s", "秒", "С", ""}},
};

const ExportTexts kExportTexts{
    {{"경로 내보내기…", "Export track…", "Export track…", "导出轨迹…", "Экспорт трека…", ""}},
    {{"클립 내보내기…", "Export clip…", "Export clip…", "导出片段…", "Экспорт фрагмента…", ""}},
    {{"경로", "Track", "Track", "轨迹", "Трек", ""}},
    {{"경로를 저장했습니다.", "The track was written.", "Track written", "轨迹已保存。", "Трек записан.", ""}},
    {{"경로를 저장하지 못했습니다.", "The track could not be written.", "Track not written", "无法保存轨迹。", "Не удалось записать трек.", ""}},
    {{"이 녹화에는 위치 정보가 없습니다.", "The recording has no positions.", "No positions", "此录像没有位置信息。", "В записи нет координат.", ""}},
};

const ClipTexts kClipTexts{
    {{"클립 내보내기", "Export clip", "Export clip", "导出片段", "Экспорт фрагмента", ""}},
    {{"시작", "From", "From", "开始", "С", ""}},
    {{"끝", "To", "To", "结束", "По", ""}},
    {{"현재", "Now", "Now", "当前", "Сейчас", ""}},
    {{"저 장", "Save", "Save", "保存", "Сохранить", ""}},
    {{"취 소", "Cancel", "Cancel", "取消", "Отмена", ""}},
    {{"닫 기", "Close", "Close", "关闭", "Закрыть", ""}},
    {{"저장 중…", "Writing…", "Writing…", "正在保存…", "Запись…", ""}},
    {{"저장했습니다:", "Written:", "Written:", "已保存：", "Записано:", ""}},
    {{"취소했습니다. 파일을 만들지 않았습니다.", "Cancelled. No file was written.", "Cancelled", "已取消，未保存文件。", "Отменено. Файл не записан.", ""}},
    {{"클립을 저장하지 못했습니다:", "The clip could not be written:", "Clip not written:", "无法保存片段：", "Не удалось записать фрагмент:", ""}},
    {{"끝은 시작보다 뒤여야 합니다 (초 또는 분:초).", "The end must come after the start (seconds or m:ss).", "End after start", "结束必须晚于开始（秒或 分:秒）。", "Конец должен быть позже начала (секунды или м:сс).", ""}},
    {{"MP4 동영상", "MP4 video", "MP4 video", "MP4 视频", "Видео MP4", ""}},
};

const ClipRearTexts kClipRearTexts{
    {{"두 카메라를 한 파일로", "One file with both cameras", "One file, both cameras", "两个摄像头存为一个文件", "Один файл с обеими камерами", ""}},
    {{"후방 카메라 파일이 없어 전방만 저장했습니다.", "The rear camera's file is missing: only the front was written.", "Rear file missing: front only", "后摄像头文件不存在，仅保存了前摄像头。", "Файла задней камеры нет: записана только передняя.", ""}},
    {{"후방 카메라 영상에 이 구간이 없어 전방만 저장했습니다.", "The rear camera's file has nothing of this range: only the front was written.", "No rear video here: front only", "后摄像头文件没有此区间，仅保存了前摄像头。", "В файле задней камеры нет этого отрезка: записана только передняя.", ""}},
    {{"다음 녹화까지 이어 저장:", "Goes on into the next recording:", "Joined with:", "接续下一个录像：", "Продолжено следующей записью:", ""}},
    {{"다음 녹화에 후방 카메라 파일이 없어 후방 영상은 이 녹화의 끝까지 저장했습니다.", "The next recording has no rear file: the rear video ends here.", "Rear ends here: no next rear file", "下一个录像没有后摄像头文件：后摄像头视频截止于此录像结尾。", "У следующей записи нет файла задней камеры: видео задней камеры кончается с этой записью.", ""}},
};

// A single LangTexts, so the inner braces are already its column array.
const LangTexts kPrintWaitText{
    {"인쇄를 준비중 입니다. 잠시만 기다려 주십시오.", "Preparing the printing...\nPlease wait for a moment.", "", "", "Подготовка печати…\nПожалуйста подождите", ""}};
// clang-format on

// clang-format off
const TimeOffsetTexts kTimeOffsetTexts{
    {{"시간 보정…", "Time offset…", "Time offset…", "时间偏移…", "Смещение времени…", ""}},
    {{"시간 보정", "Time offset", "Time offset", "时间偏移", "Смещение времени", ""}},
    {{"보정값", "Offset", "Offset", "偏移", "Смещение", ""}},
    {{"±시:분:초", "±h:mm:ss", "±h:mm:ss", "±时:分:秒", "±ч:мм:сс", ""}},
    {{"이 카드의 모든 파일 이름의 시간에 더해집니다.", "Added to the times in the file names, for every recording of this card.", "Added to the file names' times", "加到此卡所有文件名中的时间上。", "Прибавляется ко времени в именах файлов всех записей этой карты.", ""}},
    {{"카메라 시간", "Camera's time", "Camera", "相机时间", "Время камеры", ""}},
    {{"표시 시간", "Shown as", "Shown as", "显示为", "Будет показано", ""}},
    {{"확 인", "Ok", "Ok", "确认", "Ок", ""}},
    {{"취 소", "Cancel", "Cancel", "取消", "Отмена", ""}},
    {{"초기화", "Reset", "Reset", "重置", "Сброс", ""}},
    {{"보정값이 아닙니다. +2, -0:30, +1:00:30처럼 24시간 이내로 입력하십시오.", "Not an offset. Type hours as +2, -0:30 or +1:00:30, at most 24 hours.", "Not an offset (±24 h)", "不是有效的偏移。请输入 +2、-0:30 或 +1:00:30，最多 24 小时。", "Неверное смещение. Введите часы: +2, -0:30 или +1:00:30, не более 24 часов.", ""}},
    {{"설정 파일에 보정값을 저장하지 못했습니다.", "The offset could not be written to the settings file.", "Offset not saved", "无法将偏移写入设置文件。", "Не удалось записать смещение в файл настроек.", ""}},
};
// clang-format on

}  // namespace vizo
