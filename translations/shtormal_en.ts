<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>CommandLine</name>
    <message>
        <source>Неверная командная строка: %1</source>
        <translation>Bad command line: %1</translation>
    </message>
    <message>
        <source>Неизвестный параметр «%1».</source>
        <translation>Unknown option “%1”.</translation>
    </message>
    <message>
        <source>Лишний аргумент «%1»: игра не открывает файлов из командной строки.</source>
        <translation>Unexpected argument “%1”: the game opens no files from the command line.</translation>
    </message>
    <message>
        <source>Использование: %1 [параметры]
Морской бой против Пирата.

Параметры:
  -h, --help       показать эту справку и выйти
  -v, --version    показать версию и выйти
  --check-modules  загрузить модули звука, победы и сети,
                   сказать, откуда они взяты, и выйти
</source>
        <translation>Usage: %1 [options]
Naval battle against the Pirate.

Options:
  -h, --help       show this help and exit
  -v, --version    show the version and exit
  --check-modules  load the sound, victory and network modules,
                   tell where they came from, and exit
</translation>
    </message>
    <message>
        <source>Штормаль %1
</source>
        <translation>Shtormal %1
</translation>
    </message>
</context>
<context>
    <name>DisplayCheck</name>
    <message>
        <source>не задан ни DISPLAY, ни WAYLAND_DISPLAY</source>
        <translation>neither DISPLAY nor WAYLAND_DISPLAY is set</translation>
    </message>
    <message>
        <source>X-сервер %1 не отвечает</source>
        <translation>the X server %1 does not answer</translation>
    </message>
    <message>
        <source>%1: нет графического дисплея (%2); программе нужен рабочий стол.</source>
        <translation>%1: no graphical display (%2); the program needs a desktop.</translation>
    </message>
    <message>
        <source>дисплей не отвечает: %1</source>
        <translation>the display does not answer: %1</translation>
    </message>
</context>
<context>
    <name>FirstRun</name>
    <message>
        <source>Поместить на рабочий стол ярлык для запуска игры?</source>
        <translation>Put a launcher for the game on the desktop?</translation>
    </message>
</context>
<context>
    <name>MemoryStatus</name>
    <message>
        <source> КБ</source>
        <translation> KB</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Штормаль</source>
        <translation>Shtormal</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>ModuleLibrary</name>
    <message>
        <source>Модуль «%1» не найден.</source>
        <translation>Module “%1” not found.</translation>
    </message>
    <message>
        <source>Модуль «%1» не загружается: %2</source>
        <translation>Module “%1” does not load: %2</translation>
    </message>
    <message>
        <source>В модуле «%1» нет функции %2.</source>
        <translation>Module “%1” has no function %2.</translation>
    </message>
</context>
<context>
    <name>NetModule</name>
    <message>
        <source>модуль сети не отвечает.</source>
        <translation>the network module does not respond.</translation>
    </message>
    <message>
        <source>Сетевая игра недоступна: %1</source>
        <translation>Network game unavailable: %1</translation>
    </message>
</context>
<context>
    <name>SafeFile</name>
    <message>
        <source>это символическая ссылка, а не обычный файл</source>
        <translation>it is a symbolic link, not a regular file</translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>это именованный канал, а не обычный файл</source>
        <translation>it is a named pipe, not a regular file</translation>
    </message>
    <message>
        <source>это файл устройства, а не обычный файл</source>
        <translation>it is a device file, not a regular file</translation>
    </message>
    <message>
        <source>это сокет, а не обычный файл</source>
        <translation>it is a socket, not a regular file</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>записанное не совпадает с тем, что нужно было записать</source>
        <translation>what was written differs from what was meant to be written</translation>
    </message>
    <message>
        <source>превышена дисковая квота</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <source>диск доступен только для чтения</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>в пути слишком много символических ссылок</source>
        <translation>too many symbolic links in the path</translation>
    </message>
    <message>
        <source>слишком длинное имя файла</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>на диске не хватает места</source>
        <translation>not enough space on the disk</translation>
    </message>
    <message>
        <source>нет прав доступа</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>нет такого файла или папки</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>часть пути — не папка</source>
        <translation>part of the path is not a folder</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>открыто слишком много файлов</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>системная ошибка %1</source>
        <translation>system error %1</translation>
    </message>
    <message>
        <source>не удается создать папку %1</source>
        <translation>cannot create the folder %1</translation>
    </message>
    <message>
        <source>не удается создать папку %1: на месте папки %2 лежит файл</source>
        <translation>cannot create the folder %1: a file stands where the folder %2 should be</translation>
    </message>
    <message>
        <source>не удается создать папку %1: %2</source>
        <translation>cannot create the folder %1: %2</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>Файл настроек «%1» нельзя прочитать: %2. Отложить его не удалось (%3).
Игра начинает с настройками по умолчанию и не сохраняет их.</source>
        <translation>The settings file “%1” cannot be read: %2. It could not be set aside (%3).
The game starts with the default settings and does not save them.</translation>
    </message>
    <message>
        <source>Файл настроек «%1» нельзя прочитать: %2.
Он переименован в «%3»; игра начинает с настройками по умолчанию.</source>
        <translation>The settings file “%1” cannot be read: %2.
It has been renamed to “%3”; the game starts with the default settings.</translation>
    </message>
    <message>
        <source>Настройки не записаны: файл настроек «%1» не удалось отложить.</source>
        <translation>Settings not saved: the settings file “%1” could not be set aside.</translation>
    </message>
    <message>
        <source>Настройки не записаны: «%1» — %2.</source>
        <translation>Settings not saved: “%1”: %2.</translation>
    </message>
    <message>
        <source>Не удалось записать файл настроек «%1».</source>
        <translation>Could not write the settings file “%1”.</translation>
    </message>
</context>
<context>
    <name>ShellFolders</name>
    <message>
        <source>место для ярлыка неизвестно</source>
        <translation>the place for the launcher is unknown</translation>
    </message>
    <message>
        <source>неизвестно, где лежит программа</source>
        <translation>the program’s location is unknown</translation>
    </message>
</context>
<context>
    <name>Shtormal</name>
    <message>
        <source>Штормаль уже запущена, но не отвечает.</source>
        <translation>Shtormal is already running but does not respond.</translation>
    </message>
    <message>
        <source>Штормаль запущена без проверки второй копии.</source>
        <translation>Shtormal started without checking for a second copy.</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>Всего физической памяти</source>
        <translation>Total physical memory</translation>
    </message>
    <message>
        <source>Свободно физической памяти</source>
        <translation>Free physical memory</translation>
    </message>
    <message>
        <source>Написать автору</source>
        <translation>Write to the author</translation>
    </message>
    <message>
        <source>Страница игры</source>
        <translation>Game home page</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Штормаль — команда разработчиков</source>
        <translation>Shtormal: the development team</translation>
    </message>
    <message>
        <source>Версия %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>TActionTable</name>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Новая Игра</source>
        <translation>New Game</translation>
    </message>
    <message>
        <source>Параметры Игры</source>
        <translation>Game Options</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Доска почета</source>
        <translation>Hall of Fame</translation>
    </message>
    <message>
        <source>Статистика</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Редактор Карт</source>
        <translation>Map Editor</translation>
    </message>
    <message>
        <source>Сохранить игру</source>
        <translation>Save Game</translation>
    </message>
    <message>
        <source>Открыть игру</source>
        <translation>Open Game</translation>
    </message>
    <message>
        <source>Ярлыки</source>
        <translation>Launchers</translation>
    </message>
    <message>
        <source>Сохранить карту</source>
        <translation>Save Map</translation>
    </message>
    <message>
        <source>Открыть карту</source>
        <translation>Open Map</translation>
    </message>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Подсказка: где вероятнее корабли Пирата (игра не идёт в рекорды)</source>
        <translation>Hint: where the Pirate&apos;s ships most likely are (the game does not count for records)</translation>
    </message>
    <message>
        <source>Как играть</source>
        <translation>How to play</translation>
    </message>
</context>
<context>
    <name>TBoardView</name>
    <message>
        <source>Конец Игры:</source>
        <translation>Game Over:</translation>
    </message>
    <message>
        <source>Игрок ты </source>
        <translation>Player, you </translation>
    </message>
    <message>
        <source>выиграл...!!</source>
        <translation>won...!!</translation>
    </message>
    <message>
        <source>Поле Пирата</source>
        <translation>The Pirate’s board</translation>
    </message>
    <message>
        <source>Стрелки, Home, End, PgUp, PgDn: выбор клетки; Пробел или Enter: выстрел; M: пометить</source>
        <translation>Arrows, Home, End, PgUp, PgDn: choose a cell; Space or Enter: fire; M: mark</translation>
    </message>
    <message>
        <source>Компьютер</source>
        <translation>The computer</translation>
    </message>
    <message>
        <source>выиграл!!!</source>
        <translation>won!!!</translation>
    </message>
    <message>
        <source>Ваше поле</source>
        <translation>Your board</translation>
    </message>
    <message>
        <source>В редакторе: стрелки выбирают клетку, Пробел или Enter ставит корабль, R поворачивает его</source>
        <translation>In the editor: arrows choose a cell, Space or Enter places a ship, R turns it</translation>
    </message>
    <message>
        <source>ранен</source>
        <translation>hit</translation>
    </message>
    <message>
        <source>убит</source>
        <translation>sunk</translation>
    </message>
    <message>
        <source>мимо</source>
        <translation>miss</translation>
    </message>
    <message>
        <source>помечена</source>
        <translation>marked</translation>
    </message>
    <message>
        <source>корабль</source>
        <translation>ship</translation>
    </message>
    <message>
        <source>пусто</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>вода</source>
        <translation>water</translation>
    </message>
    <message>
        <source>не обстреляна</source>
        <translation>not fired at</translation>
    </message>
    <message>
        <source>%1%2, %3</source>
        <translation>%1%2, %3</translation>
    </message>
    <message>
        <source>%1%2: %3 %</source>
        <translation>%1%2: %3 %</translation>
    </message>
</context>
<context>
    <name>TCellNames</name>
    <message>
        <source>АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЭЮЯ</source>
        <translation>ABCDEFGHIJKLMNOPQRSTUVWXYZ</translation>
    </message>
    <message>
        <source>мимо</source>
        <translation>miss</translation>
    </message>
    <message>
        <source>ранил</source>
        <translation>hit</translation>
    </message>
    <message>
        <source>убил</source>
        <translation>sunk</translation>
    </message>
    <message>
        <source>%1: %2 — %3</source>
        <translation>%1: %2 — %3</translation>
    </message>
</context>
<context>
    <name>TCoachLink</name>
    <message>
        <source>С подсказкой: игра не идёт в рекорды</source>
        <translation>With hints: the game does not count for records</translation>
    </message>
</context>
<context>
    <name>TFileCommands</name>
    <message>
        <source>Карты (*.dvm)</source>
        <translation>Maps (*.dvm)</translation>
    </message>
    <message>
        <source> (поле Пирата)</source>
        <translation> (the Pirate’s board)</translation>
    </message>
    <message>
        <source> (поле игрока)</source>
        <translation> (the player’s board)</translation>
    </message>
    <message>
        <source>это не файл Карты</source>
        <translation>this is not a map file</translation>
    </message>
    <message>
        <source>это файл карты, а не сохраненная игра</source>
        <translation>this is a map file, not a saved game</translation>
    </message>
    <message>
        <source>файл короче, чем должен быть</source>
        <translation>the file is shorter than it should be</translation>
    </message>
    <message>
        <source>в конце файла лишние данные</source>
        <translation>extra data at the end of the file</translation>
    </message>
    <message>
        <source>неизвестный вариант игры</source>
        <translation>unknown game variant</translation>
    </message>
    <message>
        <source>недопустимый размер поля</source>
        <translation>invalid board size</translation>
    </message>
    <message>
        <source>поля Пирата и игрока разного размера</source>
        <translation>the Pirate’s and the player’s boards differ in size</translation>
    </message>
    <message>
        <source>недопустимый состав флота</source>
        <translation>invalid fleet</translation>
    </message>
    <message>
        <source>для такого флота не удается расставить корабли Пирата</source>
        <translation>the Pirate’s ships cannot be placed for such a fleet</translation>
    </message>
    <message>
        <source>неизвестный код клетки</source>
        <translation>unknown cell code</translation>
    </message>
    <message>
        <source>корабли касаются друг друга или имеют неправильную форму</source>
        <translation>ships touch each other or have the wrong shape</translation>
    </message>
    <message>
        <source>неверная разметка клеток вокруг кораблей</source>
        <translation>wrong marks on the cells around the ships</translation>
    </message>
    <message>
        <source>число кораблей не совпадает с составом флота</source>
        <translation>the number of ships does not match the fleet</translation>
    </message>
    <message>
        <source>выстрелы не согласуются с расстановкой кораблей</source>
        <translation>the shots do not match the ship layout</translation>
    </message>
    <message>
        <source>счетчики выстрелов и попаданий не совпадают с полем</source>
        <translation>the shot and hit counters do not match the board</translation>
    </message>
    <message>
        <source>неверный признак попадания последним выстрелом</source>
        <translation>wrong last-shot-hit flag</translation>
    </message>
    <message>
        <source>неверное состояние раненого корабля</source>
        <translation>wrong state of the damaged ship</translation>
    </message>
    <message>
        <source>на поле игрока стоят отметки или открытые корабли, какие бывают только на поле Пирата</source>
        <translation>the player’s board has marks or revealed ships that only the Pirate’s board can have</translation>
    </message>
    <message>
        <source>на поле игрока остался недобитый корабль, а Пират добивает каждый раненый корабль</source>
        <translation>a damaged ship is left afloat on the player’s board, but the Pirate always finishes off a hit ship</translation>
    </message>
    <message>
        <source>корабли Пирата открыты, хотя флот игрока еще не потоплен</source>
        <translation>the Pirate’s ships are revealed though the player’s fleet is not yet sunk</translation>
    </message>
    <message>
        <source>флот игрока потоплен, но корабли Пирата не открыты</source>
        <translation>the player’s fleet is sunk, but the Pirate’s ships are not revealed</translation>
    </message>
    <message>
        <source>потоплены оба флота</source>
        <translation>both fleets are sunk</translation>
    </message>
    <message>
        <source>промахи игрока и Пирата не согласуются с очередностью ходов</source>
        <translation>the misses of the player and the Pirate do not match the order of turns</translation>
    </message>
    <message>
        <source>неизвестная ошибка</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>После сохранения игра будет закончена,</source>
        <translation>Saving will end the game,</translation>
    </message>
    <message>
        <source>сохранить игру?</source>
        <translation>save the game?</translation>
    </message>
    <message>
        <source>Эту игру нельзя сохранить: </source>
        <translation>This game cannot be saved: </translation>
    </message>
    <message>
        <source>Не удалось сохранить игру в файл
%1:
%2.
Файл не изменен, игра продолжается.</source>
        <translation>Could not save the game to the file
%1:
%2.
The file is unchanged; the game goes on.</translation>
    </message>
    <message>
        <source>Нет сохраненных игр.</source>
        <translation>No saved games.</translation>
    </message>
    <message>
        <source>Не удалось прочитать сохраненную игру из файла
%1:
%2.</source>
        <translation>Could not read the saved game from the file
%1:
%2.</translation>
    </message>
    <message>
        <source>Сохраненная игра повреждена и не может быть открыта:
</source>
        <translation>The saved game is damaged and cannot be opened:
</translation>
    </message>
    <message>
        <source>.
Файл оставлен без изменений.</source>
        <translation>.
The file is left unchanged.</translation>
    </message>
    <message>
        <source>Игра открыта, но файл сохраненной игры не удалось удалить:
</source>
        <translation>The game is open, but the saved-game file could not be deleted:
</translation>
    </message>
    <message>
        <source>Заменить существующий файл %1 ?</source>
        <translation>Replace the existing file %1?</translation>
    </message>
    <message>
        <source>Сохранение карты</source>
        <translation>Save Map</translation>
    </message>
    <message>
        <source>Эту расстановку нельзя сохранить как карту: </source>
        <translation>This layout cannot be saved as a map: </translation>
    </message>
    <message>
        <source>Не удалось записать карту в файл
%1:
%2.
Файл не изменен.</source>
        <translation>Could not write the map to the file
%1:
%2.
The file is unchanged.</translation>
    </message>
    <message>
        <source>Открытие карты</source>
        <translation>Open Map</translation>
    </message>
    <message>
        <source>Не удалось открыть карту
%1:
%2.</source>
        <translation>Could not open the map
%1:
%2.</translation>
    </message>
    <message>
        <source>Это не файл Карты!</source>
        <translation>This is not a map file!</translation>
    </message>
    <message>
        <source>Файл карты поврежден и не может быть открыт:
</source>
        <translation>The map file is damaged and cannot be opened:
</translation>
    </message>
    <message>
        <source>Для этой карты не удается расставить флот компьютера.</source>
        <translation>The computer’s fleet cannot be placed for this map.</translation>
    </message>
    <message>
        <source>Не удалось сохранить игру: неизвестно, где хранить сохраненную игру.
Игра продолжается.</source>
        <translation>Could not save the game: there is no known place to keep a saved game.
The game goes on.</translation>
    </message>
    <message>
        <source>на поле игрока вокруг потопленного корабля остались неоткрытые клетки, а Пират открывает их сам</source>
        <translation>cells around a sunk ship on the player’s board are left unopened, but the Pirate opens them itself</translation>
    </message>
</context>
<context>
    <name>TFleetScoreRun</name>
    <message>
        <source>Пирату нужно в среднем %1 выстрелов: труднее, чем %2 % случайных расстановок</source>
        <translation>The Pirate needs %1 shots on average: harder than %2 % of random layouts</translation>
    </message>
    <message>
        <source>Пират ищет ваш флот...</source>
        <translation>The Pirate is hunting your fleet...</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Редактор</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Этот флот не удаётся оценить: расставьте все корабли.</source>
        <translation>This fleet cannot be rated: place all the ships.</translation>
    </message>
</context>
<context>
    <name>TFormBoardOptions</name>
    <message>
        <source>Поле и управление</source>
        <translation>Board and Controls</translation>
    </message>
    <message>
        <source>Игра с клавиатуры</source>
        <translation>Play from the keyboard</translation>
    </message>
    <message>
        <source>Поля и ходы для чтения с экрана</source>
        <translation>Boards and moves for screen readers</translation>
    </message>
    <message>
        <source>Показывать пустую полосу вокруг убитого корабля</source>
        <translation>Show the empty band around a sunk ship</translation>
    </message>
    <message>
        <source>Выстрелы Пирата по одному</source>
        <translation>The Pirate’s shots one at a time</translation>
    </message>
    <message>
        <source>Размер клетки:</source>
        <translation>Cell size:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 пикс.</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>Анимация попаданий в морском виде</source>
        <translation>Animate hits in the sea look</translation>
    </message>
    <message>
        <source>Классический</source>
        <translation>Classic</translation>
    </message>
    <message>
        <source>Клетки различаются формой</source>
        <translation>Cells told apart by shape</translation>
    </message>
    <message>
        <source>Морской</source>
        <translation>Sea</translation>
    </message>
    <message>
        <source>Вид поля:</source>
        <translation>Board look:</translation>
    </message>
    <message>
        <source>%1 пикс. (не помещается)</source>
        <translation>%1 px (does not fit)</translation>
    </message>
    <message>
        <source>Поле %1×%2 на этом экране помещается с клетками до %3 пикс.: игра возьмет их.</source>
        <translation>A %1×%2 board fits this screen with cells of up to %3 px: the game takes those.</translation>
    </message>
</context>
<context>
    <name>TFormEditor</name>
    <message>
        <source>Редактор</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Горизонтально</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Вертикально</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Случайно корабль</source>
        <translation>Random ship</translation>
    </message>
    <message>
        <source>Очистить Карту</source>
        <translation>Clear Map</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1) палубных - %2</source>
        <translation>%1-deckers: %2</translation>
    </message>
    <message>
        <source>     Текущая игра будет потеряна,
                продолжить?</source>
        <translation>The current game will be lost.
Continue?</translation>
    </message>
    <message>
        <source>Неудается найти место для корабля!</source>
        <translation>No room for the ship!</translation>
    </message>
    <message>
        <source>Не все корабли расставлены!</source>
        <translation>Not all ships are placed!</translation>
    </message>
    <message>
        <source>Трудность флота</source>
        <translation>Fleet rating</translation>
    </message>
    <message>
        <source>Сначала расставьте весь флот.</source>
        <translation>Place the whole fleet first.</translation>
    </message>
</context>
<context>
    <name>TFormGameOver</name>
    <message>
        <source>Игрок, ты выиграл...!!</source>
        <translation>Player, you won...!!</translation>
    </message>
    <message>
        <source>Победа будет без объёмной надписи: %1</source>
        <translation>The victory screen will show no 3-D text: %1</translation>
    </message>
    <message>
        <source>Щелкните, чтобы продолжить</source>
        <translation>Click to continue</translation>
    </message>
</context>
<context>
    <name>TFormHowToPlay</name>
    <message>
        <source>Как играть</source>
        <translation>How to play</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Правила</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>У вас и у Пирата по полю одного размера, и на каждом спрятан флот из прямых кораблей длиной от одной до четырёх клеток (на поле 5×5 — до двух). Корабли никогда не касаются друг друга, даже углами.</source>
        <translation>You and the Pirate each have a board of the same size, and on each a fleet of straight ships of one to four cells (up to two on the 5×5 board) is hidden. Ships never touch each other, not even at a corner.</translation>
    </message>
    <message>
        <source>Слева «Поле Пирата»: по нему стреляете вы. Справа «Ваше поле»: на нём ваши корабли и выстрелы Пирата. Клетки названы буквой столбца и номером строки, как на бумаге: А1, Б7.</source>
        <translation>On the left is “The Pirate’s board”: you fire at it. On the right is “Your board”: your ships and the Pirate’s shots at them. Cells are named by the column’s letter and the row’s number, as on paper: A1, B7.</translation>
    </message>
    <message>
        <source>Кто стреляет первым, решает жребий в начале каждой игры. Попадание даёт ещё один выстрел, промах передаёт ход. Когда ход ваш, внизу написано «Ваш ход».</source>
        <translation>A coin toss at the start of every game decides who fires first. A hit earns another shot, a miss hands the turn over. When it is your turn, the status bar says “Your turn”.</translation>
    </message>
    <message>
        <source>Мимо..</source>
        <translation>Miss..</translation>
    </message>
    <message>
        <source>в клетке вода, ход переходит к противнику</source>
        <translation>water in the cell; the turn passes to the other side</translation>
    </message>
    <message>
        <source>Ранил!</source>
        <translation>Hit!</translation>
    </message>
    <message>
        <source>попадание в корабль, у которого ещё есть целые клетки</source>
        <translation>a ship was hit that still has cells intact</translation>
    </message>
    <message>
        <source>Убил!</source>
        <translation>Sunk!</translation>
    </message>
    <message>
        <source>подбита последняя клетка корабля: он потоплен, а клетки вокруг него заведомо пусты</source>
        <translation>the ship’s last cell was hit: it is sunk, and the cells around it are surely empty</translation>
    </message>
    <message>
        <source>Пометка — спасательный круг на клетке поля Пирата, куда вы не хотите стрелять. Она ничего не меняет в игре и снимается так же, как ставится.</source>
        <translation>A mark is a life buoy on a cell of the Pirate’s board you do not want to fire at. It changes nothing in the game and is removed the way it was set.</translation>
    </message>
    <message>
        <source>Побеждает тот, кто первым потопит весь флот противника. Меньше всего выстрелов на победу — запись на «Доске почета».</source>
        <translation>Whoever first sinks the other’s whole fleet wins. The fewest shots to a win make a record in the “Hall of Fame”.</translation>
    </message>
    <message>
        <source>Мышь</source>
        <translation>Mouse</translation>
    </message>
    <message>
        <source>Левая кнопка на поле Пирата</source>
        <translation>Left button on the Pirate’s board</translation>
    </message>
    <message>
        <source>выстрел</source>
        <translation>fire</translation>
    </message>
    <message>
        <source>Правая кнопка на поле Пирата</source>
        <translation>Right button on the Pirate’s board</translation>
    </message>
    <message>
        <source>поставить или снять пометку</source>
        <translation>set or remove a mark</translation>
    </message>
    <message>
        <source>Правая кнопка на вашем поле</source>
        <translation>Right button on your board</translation>
    </message>
    <message>
        <source>меню карты: редактор, открыть или сохранить карту</source>
        <translation>the map menu: the editor, open or save a map</translation>
    </message>
    <message>
        <source>Свободное место окна</source>
        <translation>A free spot of the window</translation>
    </message>
    <message>
        <source>перетащить окно</source>
        <translation>drag the window</translation>
    </message>
    <message>
        <source>Клавиши</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>F2</source>
        <translation>F2</translation>
    </message>
    <message>
        <source>новая игра</source>
        <translation>new game</translation>
    </message>
    <message>
        <source>F3</source>
        <translation>F3</translation>
    </message>
    <message>
        <source>параметры игры</source>
        <translation>game options</translation>
    </message>
    <message>
        <source>F4</source>
        <translation>F4</translation>
    </message>
    <message>
        <source>редактор карт</source>
        <translation>map editor</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>о программе</source>
        <translation>about</translation>
    </message>
    <message>
        <source>Alt+X</source>
        <translation>Alt+X</translation>
    </message>
    <message>
        <source>выход</source>
        <translation>exit</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>убрать окно в область уведомлений</source>
        <translation>hide the window to the notification area</translation>
    </message>
    <message>
        <source>На полях (пока включена «Игра с клавиатуры» в «Параметры Игры → Разное → Поле и управление…»):</source>
        <translation>On the boards (while “Play from the keyboard” is on in “Game Options → Other → Board and Controls…”):</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>на поле Пирата, ещё раз — на ваше поле</source>
        <translation>to the Pirate’s board, once more to your board</translation>
    </message>
    <message>
        <source>Стрелки, Home, End, PgUp, PgDn</source>
        <translation>Arrows, Home, End, PgUp, PgDn</translation>
    </message>
    <message>
        <source>выбор клетки</source>
        <translation>choose a cell</translation>
    </message>
    <message>
        <source>Пробел или Enter</source>
        <translation>Space or Enter</translation>
    </message>
    <message>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <source>Редактор карт</source>
        <translation>Map editor</translation>
    </message>
    <message>
        <source>«Редактор Карт» (F4 или правая кнопка на вашем поле) расставляет ваш флот своими руками. Выберите в списке длину корабля и направление, затем щелкните по клетке вашего поля: корабль встанет от неё вправо или вниз. «Случайно корабль» (или двойной щелчок по списку) ставит выбранный корабль куда придется, «Очистить Карту» начинает заново, «ОК» начинает игру с этим флотом, «Отмена» — обычную новую игру.</source>
        <translation>“Map Editor” (F4, or the right button on your board) lets you lay out your fleet by hand. Choose a ship’s length in the list and a direction, then click a cell of your board: the ship is placed from it to the right or downwards. “Random ship” (or a double click on the list) puts the chosen ship anywhere it fits, “Clear Map” starts again, “OK” starts the game with this fleet, “Cancel” an ordinary new game.</translation>
    </message>
    <message>
        <source>Стрелки на вашем поле</source>
        <translation>Arrows on your board</translation>
    </message>
    <message>
        <source>поставить корабль</source>
        <translation>place the ship</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>повернуть корабль</source>
        <translation>turn the ship</translation>
    </message>
    <message>
        <source>Готовую расстановку можно сохранить в файл карты и открыть потом снова.</source>
        <translation>A finished layout can be saved to a map file and opened again later.</translation>
    </message>
</context>
<context>
    <name>TFormLink</name>
    <message>
        <source>Панель быстрого запуска</source>
        <translation>Quick launch bar</translation>
    </message>
    <message>
        <source>Меню приложений</source>
        <translation>Applications menu</translation>
    </message>
    <message>
        <source>Ярлыки</source>
        <translation>Launchers</translation>
    </message>
    <message>
        <source> Ярлыки </source>
        <translation> Launchers </translation>
    </message>
    <message>
        <source>Автозагрузка</source>
        <translation>Autostart</translation>
    </message>
    <message>
        <source>Рабочий стол</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: не удается удалить</source>
        <translation>%1: cannot be removed</translation>
    </message>
    <message>
        <source>Не удалось изменить ярлык:
%1
Прежний ярлык, если он был, не изменен.</source>
        <translation>Could not change the launcher:
%1
The old launcher, if any, is unchanged.</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>Точно закрыть?</source>
        <translation>Really quit?</translation>
    </message>
    <message>
        <source>Пират</source>
        <translation>The Pirate</translation>
    </message>
</context>
<context>
    <name>TFormOptionsGame</name>
    <message>
        <source>Юнга       (5*5)</source>
        <translation>Cabin Boy  (5*5)</translation>
    </message>
    <message>
        <source>Боцман   (10*10)</source>
        <translation>Boatswain  (10*10)</translation>
    </message>
    <message>
        <source>Капитан  (15*15)</source>
        <translation>Captain  (15*15)</translation>
    </message>
    <message>
        <source>Адмирал (20*20)</source>
        <translation>Admiral  (20*20)</translation>
    </message>
    <message>
        <source>Пират      (...*...)</source>
        <translation>Pirate  (...*...)</translation>
    </message>
    <message>
        <source>Параметры игры</source>
        <translation>Game Options</translation>
    </message>
    <message>
        <source>Игра</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Разное</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>Сетевая Игра</source>
        <translation>Network Game</translation>
    </message>
    <message>
        <source> Разновидность игры </source>
        <translation> Game Variant </translation>
    </message>
    <message>
        <source>Звук</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Можно запускать две игры</source>
        <translation>Allow two games at once</translation>
    </message>
    <message>
        <source>Играть сетевую игру</source>
        <translation>Play a network game</translation>
    </message>
    <message>
        <source>Я сам сервер</source>
        <translation>I am the server</translation>
    </message>
    <message>
        <source>Удаленный сервер</source>
        <translation>Remote server</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Язык / Language</source>
        <translation>Language / Язык</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Пират играет:</source>
        <translation>Pirate level:</translation>
    </message>
    <message>
        <source>Лёгкий</source>
        <translation>Easy</translation>
    </message>
    <message>
        <source>Обычный</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Трудный</source>
        <translation>Hard</translation>
    </message>
    <message>
        <source>Поле и управление…</source>
        <translation>Board and Controls…</translation>
    </message>
</context>
<context>
    <name>TFormScore</name>
    <message>
        <source>Юнга</source>
        <translation>Cabin Boy</translation>
    </message>
    <message>
        <source>Боцман</source>
        <translation>Boatswain</translation>
    </message>
    <message>
        <source>Капитан</source>
        <translation>Captain</translation>
    </message>
    <message>
        <source>Адмирал</source>
        <translation>Admiral</translation>
    </message>
    <message>
        <source>Значение «%1» доски почета не является целым числом.
Исправьте или очистите доску почета.</source>
        <translation>The hall of fame value “%1” is not a whole number.
Correct or clear the hall of fame.</translation>
    </message>
    <message>
        <source>Не удалось записать значение «%1» доски почета.</source>
        <translation>Could not write the hall of fame value “%1”.</translation>
    </message>
    <message>
        <source>Ваше имя, победитель!</source>
        <translation>Your name, winner!</translation>
    </message>
    <message>
        <source>Имя нового чемпиона.</source>
        <translation>The new champion’s name.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Доска почета</source>
        <translation>Hall of Fame</translation>
    </message>
    <message>
        <source> Победители по категориям </source>
        <translation> Winners by Rank </translation>
    </message>
    <message>
        <source>Очистить доску</source>
        <translation>Clear Board</translation>
    </message>
</context>
<context>
    <name>TFormStatistics</name>
    <message>
        <source>Юнга (5*5)</source>
        <translation>Cabin Boy (5*5)</translation>
    </message>
    <message>
        <source>Боцман (10*10)</source>
        <translation>Boatswain (10*10)</translation>
    </message>
    <message>
        <source>Капитан (15*15)</source>
        <translation>Captain (15*15)</translation>
    </message>
    <message>
        <source>Адмирал (20*20)</source>
        <translation>Admiral (20*20)</translation>
    </message>
    <message>
        <source>Пират (...*...)</source>
        <translation>Pirate (...*...)</translation>
    </message>
    <message>
        <source>Лёгкий</source>
        <translation>Easy</translation>
    </message>
    <message>
        <source>Трудный</source>
        <translation>Hard</translation>
    </message>
    <message>
        <source>Обычный</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Статистика</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Пират</source>
        <translation>Pirate</translation>
    </message>
    <message>
        <source>Разновидность</source>
        <translation>Variant</translation>
    </message>
    <message>
        <source>Сыграно</source>
        <translation>Played</translation>
    </message>
    <message>
        <source>Выиграно</source>
        <translation>Won</translation>
    </message>
    <message>
        <source>В среднем</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>Лучший</source>
        <translation>Best</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Забыть всю статистику?</source>
        <translation>Forget all the statistics?</translation>
    </message>
    <message>
        <source>Статистику не удалось очистить.</source>
        <translation>The statistics could not be cleared.</translation>
    </message>
    <message>
        <source>С подсказкой</source>
        <translation>With hints</translation>
    </message>
    <message>
        <source>Забыть расстановки</source>
        <translation>Forget layouts</translation>
    </message>
    <message>
        <source>%1×%2: %3</source>
        <translation>%1×%2: %3</translation>
    </message>
    <message>
        <source>Трудный Пират ещё не запомнил ваших расстановок.</source>
        <translation>The hard Pirate has not remembered any of your layouts yet.</translation>
    </message>
    <message>
        <source>Трудный Пират помнит ваши расстановки: %1</source>
        <translation>The hard Pirate remembers your layouts: %1</translation>
    </message>
    <message>
        <source>; </source>
        <translation>; </translation>
    </message>
    <message>
        <source>Забыть все запомненные расстановки?</source>
        <translation>Forget all remembered layouts?</translation>
    </message>
    <message>
        <source>Расстановки не удалось забыть.</source>
        <translation>The layouts could not be forgotten.</translation>
    </message>
</context>
<context>
    <name>TGameEnd</name>
    <message>
        <source>Конец Игры: %1 выиграл!!!</source>
        <translation>Game Over: %1 won!!!</translation>
    </message>
    <message>
        <source>Конец Игры: Компьютер выиграл!!!</source>
        <translation>Game Over: the computer won!!!</translation>
    </message>
    <message>
        <source>Игра с подсказкой: в рекорды не вошла</source>
        <translation>Game played with hints: not counted for records</translation>
    </message>
</context>
<context>
    <name>THallOfFame</name>
    <message>
        <source>Неизвестен</source>
        <translation>Unknown</translation>
    </message>
</context>
<context>
    <name>TMainMenus</name>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Игра</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Карта</source>
        <translation>Map</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
</context>
<context>
    <name>TModuleSound</name>
    <message>
        <source>модуль звука не отвечает.</source>
        <translation>the sound module does not respond.</translation>
    </message>
    <message>
        <source>Звука не будет: %1</source>
        <translation>There will be no sound: %1</translation>
    </message>
</context>
<context>
    <name>TNetGameLink</name>
    <message>
        <source>Компьютер</source>
        <translation>The computer</translation>
    </message>
</context>
<context>
    <name>TNetPage</name>
    <message>
        <source>Ваше имя</source>
        <translation>Your name</translation>
    </message>
    <message>
        <source>адрес:порт</source>
        <translation>address:port</translation>
    </message>
    <message>
        <source>Создать игру</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Присоединиться</source>
        <translation>Join</translation>
    </message>
    <message>
        <source>Нет сети</source>
        <translation>No network</translation>
    </message>
    <message>
        <source>Ваш адрес: %1</source>
        <translation>Your address: %1</translation>
    </message>
    <message>
        <source>%1 (%2 x %3)</source>
        <translation>%1 (%2 x %3)</translation>
    </message>
    <message>
        <source>Игрок</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Не удалось открыть порт %1 для игры.</source>
        <translation>Could not open port %1 for the game.</translation>
    </message>
    <message>
        <source>Укажите адрес и порт сервера, например 192.168.0.5:%1 или [fe80::1]:%1.</source>
        <translation>Give the server&apos;s address and port, for example 192.168.0.5:%1 or [fe80::1]:%1.</translation>
    </message>
</context>
<context>
    <name>TNetPlay</name>
    <message>
        <source>Связь потеряна, восстанавливаю...</source>
        <translation>Connection lost, reconnecting...</translation>
    </message>
    <message>
        <source>Жду соперника, порт %1</source>
        <translation>Waiting for an opponent, port %1</translation>
    </message>
    <message>
        <source>Жду соперника: %1, порт %2</source>
        <translation>Waiting for an opponent: %1, port %2</translation>
    </message>
    <message>
        <source>Соединяюсь с %1:%2...</source>
        <translation>Connecting to %1:%2...</translation>
    </message>
    <message>
        <source>Соперник: %1</source>
        <translation>Opponent: %1</translation>
    </message>
    <message>
        <source>%1 x %2</source>
        <translation>%1 x %2</translation>
    </message>
    <message>
        <source>%1 предлагает игру на поле %2 x %3, корабли (число x длина): %4. Играть?</source>
        <translation>%1 offers a game on a %2 x %3 board, ships (count x length): %4. Play?</translation>
    </message>
    <message>
        <source>Ваш ход; соперник: %1</source>
        <translation>Your turn; opponent: %1</translation>
    </message>
    <message>
        <source>Ходит %1</source>
        <translation>%1’s turn</translation>
    </message>
    <message>
        <source>Конец Игры</source>
        <translation>Game Over</translation>
    </message>
    <message>
        <source>Вы отказались от игры.</source>
        <translation>You declined the game.</translation>
    </message>
    <message>
        <source>Соперник отказался от игры.</source>
        <translation>The opponent declined the game.</translation>
    </message>
    <message>
        <source>Вы покинули игру.</source>
        <translation>You left the game.</translation>
    </message>
    <message>
        <source>Соперник покинул игру.</source>
        <translation>The opponent left the game.</translation>
    </message>
    <message>
        <source>Связь с соперником потеряна и не восстановилась. Игра окончена.</source>
        <translation>The connection to the opponent was lost and not restored. The game is over.</translation>
    </message>
    <message>
        <source>У этого сервера уже есть соперник.</source>
        <translation>This server already has an opponent.</translation>
    </message>
    <message>
        <source>Сервер не принял возвращение в игру.</source>
        <translation>The server did not take you back into the game.</translation>
    </message>
    <message>
        <source>Соперник прислал неверное сообщение. Игра окончена.</source>
        <translation>The opponent sent an invalid message. The game is over.</translation>
    </message>
    <message>
        <source>Ваш ответ</source>
        <translation>Your answer</translation>
    </message>
    <message>
        <source>Жду соперника</source>
        <translation>Waiting for the opponent</translation>
    </message>
    <message>
        <source>%1 — осталось %2 с</source>
        <translation>%1 — %2 s left</translation>
    </message>
    <message>
        <source>Вы покинули игру — победа за соперником.</source>
        <translation>You left the game — the opponent wins.</translation>
    </message>
    <message>
        <source>Соперник покинул игру — победа за вами.</source>
        <translation>The opponent left the game — you win.</translation>
    </message>
    <message>
        <source>Ваше время вышло — победа за соперником.</source>
        <translation>Your time ran out — the opponent wins.</translation>
    </message>
    <message>
        <source>Ваше время вышло. Игра окончена.</source>
        <translation>Your time ran out. The game is over.</translation>
    </message>
    <message>
        <source>Соперник не сделал ход вовремя — победа за вами.</source>
        <translation>The opponent did not move in time — you win.</translation>
    </message>
    <message>
        <source>Соперник не ответил вовремя. Игра окончена.</source>
        <translation>The opponent did not answer in time. The game is over.</translation>
    </message>
    <message>
        <source>Соперник пропал со связи и не вернулся — победа за вами.</source>
        <translation>The opponent dropped off the line and did not come back — you win.</translation>
    </message>
    <message>
        <source>Соперник не показал свой флот в конце игры — победа за вами.</source>
        <translation>The opponent did not show its fleet at the end of the game — you win.</translation>
    </message>
    <message>
        <source>Соперник сжульничал: его ответы не сходятся с его флотом — победа за вами.</source>
        <translation>The opponent cheated: its answers do not match its fleet — you win.</translation>
    </message>
    <message>
        <source>Соперник прислал подложные данные. Игра окончена.</source>
        <translation>The opponent sent forged data. The game is over.</translation>
    </message>
    <message>
        <source>У соперника другая версия программы: сетевая игра с ним невозможна.</source>
        <translation>The opponent has another version of the program: no network game with it is possible.</translation>
    </message>
    <message>
        <source>Соперник засыпал линию сообщениями — победа за вами.</source>
        <translation>The opponent flooded the line with messages — you win.</translation>
    </message>
    <message>
        <source>Соперник засыпал линию сообщениями. Игра окончена.</source>
        <translation>The opponent flooded the line with messages. The game is over.</translation>
    </message>
    <message>
        <source>Система не дала случайных чисел для сетевой игры.</source>
        <translation>The system gave no random numbers for the network game.</translation>
    </message>
    <message>
        <source>Соперник прислал неверное сообщение — победа за вами.</source>
        <translation>The opponent sent a wrong message — you win.</translation>
    </message>
</context>
<context>
    <name>TResultPanel</name>
    <message>
        <source>Ваш ход</source>
        <translation>Your turn</translation>
    </message>
    <message>
        <source>Ход Пирата…</source>
        <translation>Pirate’s turn…</translation>
    </message>
    <message>
        <source>Вы выиграли!</source>
        <translation>You won!</translation>
    </message>
    <message>
        <source>%1 выиграл</source>
        <translation>%1 won</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Ранил!</source>
        <translation>Hit!</translation>
    </message>
    <message>
        <source>Убил!</source>
        <translation>Sunk!</translation>
    </message>
    <message>
        <source>Мимо..</source>
        <translation>Miss..</translation>
    </message>
</context>
<context>
    <name>TSettingsFile</name>
    <message>
        <source>все запасные имена заняты</source>
        <translation>all the spare names are taken</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>это ссылка, которая никуда не ведет</source>
        <translation>it is a link that leads nowhere</translation>
    </message>
    <message>
        <source>файл слишком велик для файла настроек</source>
        <translation>the file is too large for a settings file</translation>
    </message>
    <message>
        <source>в нем есть значения, которых игра не записывает</source>
        <translation>it holds values the game never writes</translation>
    </message>
    <message>
        <source>к файлу нет доступа</source>
        <translation>the file cannot be accessed</translation>
    </message>
</context>
<context>
    <name>TSettingsLock</name>
    <message>
        <source>На месте файла блокировки настроек «%1» оказался не файл.
Он переименован в «%2»; настройки записываются как обычно.</source>
        <translation>The settings lock file “%1” was not a file.
It has been renamed to “%2”; the settings are written as usual.</translation>
    </message>
    <message>
        <source>Файл блокировки настроек «%1» мешает записи, а убрать его не удалось (%2).
Настройки не записываются.</source>
        <translation>The settings lock file “%1” is in the way of writing, and it could not be removed (%2).
The settings are not written.</translation>
    </message>
</context>
<context>
    <name>TSingleInstance</name>
    <message>
        <source>Папка «%1»: слишком длинное имя для сокета.</source>
        <translation>Folder “%1”: the name is too long for a socket.</translation>
    </message>
    <message>
        <source>Папку «%1» не удалось создать.</source>
        <translation>The folder “%1” could not be created.</translation>
    </message>
    <message>
        <source>«%1» — не папка.</source>
        <translation>“%1” is not a folder.</translation>
    </message>
    <message>
        <source>Папка «%1» принадлежит другому пользователю.</source>
        <translation>The folder “%1” belongs to another user.</translation>
    </message>
    <message>
        <source>Папка «%1» открыта другим пользователям.</source>
        <translation>The folder “%1” is open to other users.</translation>
    </message>
    <message>
        <source>Сокет «%1» не удалось открыть.</source>
        <translation>The socket “%1” could not be opened.</translation>
    </message>
</context>
<context>
    <name>TStatusPanels</name>
    <message>
        <source>В.</source>
        <translation>S.</translation>
    </message>
    <message>
        <source>Выстр. </source>
        <translation>Shots </translation>
    </message>
    <message>
        <source>П.</source>
        <translation>H.</translation>
    </message>
    <message>
        <source>Попад. </source>
        <translation>Hits </translation>
    </message>
    <message>
        <source>Вы: выстрелы %1</source>
        <translation>You: shots %1</translation>
    </message>
    <message>
        <source>Вы: попадания %1</source>
        <translation>You: hits %1</translation>
    </message>
    <message>
        <source>%1: выстрелы %2</source>
        <translation>%1: shots %2</translation>
    </message>
    <message>
        <source>%1: попадания %2</source>
        <translation>%1: hits %2</translation>
    </message>
</context>
<context>
    <name>TTray</name>
    <message>
        <source>Штормаль продолжает работать в области уведомлений. Щелкните по значку, чтобы вернуться.</source>
        <translation>Shtormal keeps running in the notification area. Click its icon to come back.</translation>
    </message>
</context>
<context>
    <name>TTurnPresenter</name>
    <message>
        <source>Не удалось записать статистику игр.</source>
        <translation>Could not write the game statistics.</translation>
    </message>
</context>
</TS>
