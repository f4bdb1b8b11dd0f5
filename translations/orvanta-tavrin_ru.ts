<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Версия %1</translation>
    </message>
    <message>
        <source>Pictures made by this project&apos;s own generator</source>
        <translation>Картинки созданы собственным генератором проекта</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Chart</name>
    <message>
        <source>Jan %1</source>
        <translation>%1 янв</translation>
    </message>
    <message>
        <source>Feb %1</source>
        <translation>%1 фев</translation>
    </message>
    <message>
        <source>Mar %1</source>
        <translation>%1 мар</translation>
    </message>
    <message>
        <source>Apr %1</source>
        <translation>%1 апр</translation>
    </message>
    <message>
        <source>May %1</source>
        <translation>%1 мая</translation>
    </message>
    <message>
        <source>Jun %1</source>
        <translation>%1 июн</translation>
    </message>
    <message>
        <source>Jul %1</source>
        <translation>%1 июл</translation>
    </message>
    <message>
        <source>Aug %1</source>
        <translation>%1 авг</translation>
    </message>
    <message>
        <source>Sep %1</source>
        <translation>%1 сен</translation>
    </message>
    <message>
        <source>Oct %1</source>
        <translation>%1 окт</translation>
    </message>
    <message>
        <source>Nov %1</source>
        <translation>%1 ноя</translation>
    </message>
    <message>
        <source>Dec %1</source>
        <translation>%1 дек</translation>
    </message>
</context>
<context>
    <name>ClassOverviewWindow</name>
    <message>
        <source>Class Overview</source>
        <translation>Обзор класса</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>&amp;Сервер:</translation>
    </message>
    <message>
        <source>&amp;Login:</source>
        <translation>&amp;Логин:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Пароль:</translation>
    </message>
    <message>
        <source>%1 - Class Overview</source>
        <translation>%1 - Обзор класса</translation>
    </message>
    <message>
        <source>Error rate of each key, last %1 days</source>
        <translation>Доля ошибок каждой клавиши, последние %1 дн.</translation>
    </message>
    <message>
        <source>Speed, last %1 days</source>
        <translation>Скорость, последние %1 дн.</translation>
    </message>
    <message>
        <source>Class Overview - Orvanta Tavrin</source>
        <translation>Обзор класса - Orvanta Tavrin</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Экспорт...</translation>
    </message>
    <message>
        <source>C&amp;lass:</source>
        <translation>К&amp;ласс:</translation>
    </message>
    <message>
        <source>Learner</source>
        <translation>Ученик</translation>
    </message>
    <message>
        <source>Entry reached</source>
        <translation>Достигнутое упражнение</translation>
    </message>
    <message>
        <source>Speed, last 7 days</source>
        <translation>Скорость, последние 7 дн.</translation>
    </message>
    <message>
        <source>Trend</source>
        <translation>Тенденция</translation>
    </message>
    <message>
        <source>Error rate</source>
        <translation>Доля ошибок</translation>
    </message>
    <message>
        <source>Minutes this week</source>
        <translation>Минут на этой неделе</translation>
    </message>
    <message>
        <source>Last seen</source>
        <translation>Последняя активность</translation>
    </message>
    <message>
        <source>Open a learner&apos;s row to see their keys and speed.</source>
        <translation>Откройте строку ученика, чтобы увидеть его клавиши и скорость.</translation>
    </message>
    <message>
        <source>Keys the class mistypes most, last %1 days</source>
        <translation>Клавиши, на которых класс ошибается чаще всего, последние %1 дн.</translation>
    </message>
    <message>
        <source>The classes could not be read: %1</source>
        <translation>Не удалось прочитать классы: %1</translation>
    </message>
    <message>
        <source>You teach no class on this server.</source>
        <translation>На этом сервере у вас нет классов.</translation>
    </message>
    <message>
        <source>The class could not be read: %1</source>
        <translation>Не удалось прочитать класс: %1</translation>
    </message>
    <message>
        <source>never</source>
        <translation>никогда</translation>
    </message>
    <message>
        <source>The class has no learners yet.</source>
        <translation>В классе пока нет учеников.</translation>
    </message>
    <message>
        <source>The learner&apos;s lines could not be read: %1</source>
        <translation>Не удалось прочитать строки ученика: %1</translation>
    </message>
    <message>
        <source>Export Class Overview</source>
        <translation>Экспорт обзора класса</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Файлы CSV (*.csv)</translation>
    </message>
    <message>
        <source>The table was written to %1.</source>
        <translation>Таблица записана в %1.</translation>
    </message>
    <message>
        <source>it is not a file that can be replaced</source>
        <translation>это не файл, который можно заменить</translation>
    </message>
    <message>
        <source>The table could not be written to %1: %2</source>
        <translation>Не удалось записать таблицу в %1: %2</translation>
    </message>
</context>
<context>
    <name>Course</name>
    <message>
        <source>Lesson 1 - home row</source>
        <translation>Урок 1 - основной ряд</translation>
    </message>
    <message>
        <source>Lesson 2 - home row</source>
        <translation>Урок 2 - основной ряд</translation>
    </message>
    <message>
        <source>Lesson 3 - top row</source>
        <translation>Урок 3 - верхний ряд</translation>
    </message>
    <message>
        <source>Lesson 4 - top row</source>
        <translation>Урок 4 - верхний ряд</translation>
    </message>
    <message>
        <source>Lesson 5 - bottom row</source>
        <translation>Урок 5 - нижний ряд</translation>
    </message>
    <message>
        <source>Lesson 6 - bottom row</source>
        <translation>Урок 6 - нижний ряд</translation>
    </message>
    <message>
        <source>Lesson 7 - number row</source>
        <translation>Урок 7 - цифровой ряд</translation>
    </message>
    <message>
        <source>Lesson 8 - number row</source>
        <translation>Урок 8 - цифровой ряд</translation>
    </message>
    <message>
        <source>Lesson 9 - home row</source>
        <translation>Урок 9 - основной ряд</translation>
    </message>
    <message>
        <source>Lesson 10 - home row</source>
        <translation>Урок 10 - основной ряд</translation>
    </message>
    <message>
        <source>Lesson 11 - top row</source>
        <translation>Урок 11 - верхний ряд</translation>
    </message>
    <message>
        <source>Lesson 12 - top row</source>
        <translation>Урок 12 - верхний ряд</translation>
    </message>
    <message>
        <source>Lesson 13 - bottom row</source>
        <translation>Урок 13 - нижний ряд</translation>
    </message>
    <message>
        <source>Lesson 14 - bottom row</source>
        <translation>Урок 14 - нижний ряд</translation>
    </message>
    <message>
        <source>Lesson 15 - other symbols</source>
        <translation>Урок 15 - другие символы</translation>
    </message>
    <message>
        <source>Lesson 16 - other symbols</source>
        <translation>Урок 16 - другие символы</translation>
    </message>
    <message>
        <source>Lesson 17 - other symbols</source>
        <translation>Урок 17 - другие символы</translation>
    </message>
    <message>
        <source>Lesson 18 - other symbols</source>
        <translation>Урок 18 - другие символы</translation>
    </message>
    <message>
        <source>Lesson 19 - other symbols</source>
        <translation>Урок 19 - другие символы</translation>
    </message>
    <message>
        <source>Lesson 20 - other symbols</source>
        <translation>Урок 20 - другие символы</translation>
    </message>
    <message>
        <source>Test - 100</source>
        <translation>Тест - 100</translation>
    </message>
    <message>
        <source>Test - 125</source>
        <translation>Тест - 125</translation>
    </message>
    <message>
        <source>Test - 150</source>
        <translation>Тест - 150</translation>
    </message>
    <message>
        <source>Test - 175</source>
        <translation>Тест - 175</translation>
    </message>
    <message>
        <source>Test - 200</source>
        <translation>Тест - 200</translation>
    </message>
    <message>
        <source>Test - 225</source>
        <translation>Тест - 225</translation>
    </message>
    <message>
        <source>Test - 250</source>
        <translation>Тест - 250</translation>
    </message>
    <message>
        <source>Test - 275</source>
        <translation>Тест - 275</translation>
    </message>
    <message>
        <source>Test - 300</source>
        <translation>Тест - 300</translation>
    </message>
    <message>
        <source>Test - 325</source>
        <translation>Тест - 325</translation>
    </message>
    <message>
        <source>Test - 350</source>
        <translation>Тест - 350</translation>
    </message>
    <message>
        <source>Test - 375</source>
        <translation>Тест - 375</translation>
    </message>
    <message>
        <source>Test - 400</source>
        <translation>Тест - 400</translation>
    </message>
    <message>
        <source>Test - 425</source>
        <translation>Тест - 425</translation>
    </message>
    <message>
        <source>Test - 450</source>
        <translation>Тест - 450</translation>
    </message>
    <message>
        <source>Test - 475</source>
        <translation>Тест - 475</translation>
    </message>
    <message>
        <source>Test - 500</source>
        <translation>Тест - 500</translation>
    </message>
    <message>
        <source>Test - 525</source>
        <translation>Тест - 525</translation>
    </message>
    <message>
        <source>Test - 550</source>
        <translation>Тест - 550</translation>
    </message>
    <message>
        <source>Test - 575</source>
        <translation>Тест - 575</translation>
    </message>
    <message>
        <source>Weak Spots</source>
        <translation>Слабые места</translation>
    </message>
</context>
<context>
    <name>Dialog</name>
    <message>
        <source>Images folder:</source>
        <translation>Папка с картинками:</translation>
    </message>
    <message>
        <source>Daily Goal</source>
        <translation>Цель на день</translation>
    </message>
    <message>
        <source>Minutes of typing a day (0 for no goal):</source>
        <translation>Минут набора в день (0 — без цели):</translation>
    </message>
    <message>
        <source>Join a Class</source>
        <translation>Вступить в класс</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>&amp;Сервер:</translation>
    </message>
    <message>
        <source>Texts and books</source>
        <translation>Тексты и книги</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Все файлы</translation>
    </message>
    <message>
        <source>Open Text</source>
        <translation>Открыть текст</translation>
    </message>
    <message>
        <source>Join &amp;code:</source>
        <translation>&amp;Код вступления:</translation>
    </message>
</context>
<context>
    <name>KeyboardDialog</name>
    <message>
        <source>Other Keyboard</source>
        <translation>Другая клавиатура</translation>
    </message>
    <message>
        <source>Search by name, layout, variant or language</source>
        <translation>Поиск по названию, раскладке, варианту или языку</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>This desktop&apos;s keyboard: %1</source>
        <translation>Клавиатура этого рабочего стола: %1</translation>
    </message>
    <message>
        <source>This keyboard is written right to left: its course is not yet taught.</source>
        <translation>На этой клавиатуре пишут справа налево: курс для неё пока не предлагается.</translation>
    </message>
    <message>
        <source>This keyboard is meant for an input method: its course is not yet taught.</source>
        <translation>Эта клавиатура предназначена для метода ввода: курс для неё пока не предлагается.</translation>
    </message>
    <message>
        <source>No keyboard matches the search.</source>
        <translation>Ни одна клавиатура не подходит под поиск.</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Lessons</source>
        <translation>&amp;Уроки</translation>
    </message>
    <message>
        <source>&amp;Improving</source>
        <translation>&amp;Совершенствование</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Спр&amp;авка</translation>
    </message>
    <message>
        <source>Layout - United States - &amp;Dworak</source>
        <translation>Раскладка - США - &amp;Дворак</translation>
    </message>
    <message>
        <source>Layout - United States - &amp;Standard</source>
        <translation>Раскладка - США - &amp;Стандартная</translation>
    </message>
    <message>
        <source>Layout - &amp;Russian</source>
        <translation>Раскладка - &amp;Русская</translation>
    </message>
    <message>
        <source>Layout - German - &amp;QWERTZ</source>
        <translation>Раскладка - &amp;Немецкая - QWERTZ</translation>
    </message>
    <message>
        <source>Layout - French - &amp;AZERTY</source>
        <translation>Раскладка - &amp;Французская - AZERTY</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>1 Home Row</source>
        <translation>1 Основной ряд</translation>
    </message>
    <message>
        <source>2 Home Row - improving</source>
        <translation>2 Основной ряд - закрепление</translation>
    </message>
    <message>
        <source>3 Top Row</source>
        <translation>3 Верхний ряд</translation>
    </message>
    <message>
        <source>4 Top Row - improving</source>
        <translation>4 Верхний ряд - закрепление</translation>
    </message>
    <message>
        <source>5 Bottom Row</source>
        <translation>5 Нижний ряд</translation>
    </message>
    <message>
        <source>6 Bottom Row - improving</source>
        <translation>6 Нижний ряд - закрепление</translation>
    </message>
    <message>
        <source>7 Number Row</source>
        <translation>7 Цифровой ряд</translation>
    </message>
    <message>
        <source>8 Number Row - improving</source>
        <translation>8 Цифровой ряд - закрепление</translation>
    </message>
    <message>
        <source>9 Home Row</source>
        <translation>9 Основной ряд</translation>
    </message>
    <message>
        <source>10 Home Row - improving</source>
        <translation>10 Основной ряд - закрепление</translation>
    </message>
    <message>
        <source>11 Top Row</source>
        <translation>11 Верхний ряд</translation>
    </message>
    <message>
        <source>12 Top Row - improving</source>
        <translation>12 Верхний ряд - закрепление</translation>
    </message>
    <message>
        <source>13 Bottom Row</source>
        <translation>13 Нижний ряд</translation>
    </message>
    <message>
        <source>14 Bottom Row - improving</source>
        <translation>14 Нижний ряд - закрепление</translation>
    </message>
    <message>
        <source>15 Other Symbols</source>
        <translation>15 Другие символы</translation>
    </message>
    <message>
        <source>16 Other Symbols - improving</source>
        <translation>16 Другие символы - закрепление</translation>
    </message>
    <message>
        <source>17 Other Symbols</source>
        <translation>17 Другие символы</translation>
    </message>
    <message>
        <source>18 Other Symbols - improving</source>
        <translation>18 Другие символы - закрепление</translation>
    </message>
    <message>
        <source>19 Other Symbols</source>
        <translation>19 Другие символы</translation>
    </message>
    <message>
        <source>20 Other Symbols - improving</source>
        <translation>20 Другие символы - закрепление</translation>
    </message>
    <message>
        <source>&amp;100 symbols per minute</source>
        <translation>&amp;100 знаков в минуту</translation>
    </message>
    <message>
        <source>&amp;200 symbols per minute</source>
        <translation>&amp;200 знаков в минуту</translation>
    </message>
    <message>
        <source>&amp;300 symbols per minute</source>
        <translation>&amp;300 знаков в минуту</translation>
    </message>
    <message>
        <source>&amp;400 symbols per minute</source>
        <translation>&amp;400 знаков в минуту</translation>
    </message>
    <message>
        <source>&amp;500 symbols per minute</source>
        <translation>&amp;500 знаков в минуту</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Строка состояния</translation>
    </message>
    <message>
        <source>&amp;Keyboard	F2</source>
        <translation>&amp;Клавиатура	F2</translation>
    </message>
    <message>
        <source>&amp;Image	F3</source>
        <translation>Кар&amp;тинка	F3</translation>
    </message>
    <message>
        <source>&amp;Next Image	F4</source>
        <translation>Сле&amp;дующая картинка	F4</translation>
    </message>
    <message>
        <source>Images &amp;Folder...</source>
        <translation>&amp;Папка с картинками...</translation>
    </message>
    <message>
        <source>So&amp;und</source>
        <translation>&amp;Звук</translation>
    </message>
    <message>
        <source>Mark &amp;Wrong Keys</source>
        <translation>&amp;Отмечать ошибочные клавиши</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Содержание</translation>
    </message>
    <message>
        <source>Orvanta Tavrin Home &amp;Page</source>
        <translation>&amp;Домашняя страница Orvanta Tavrin</translation>
    </message>
    <message>
        <source>&amp;About Orvanta Tavrin...</source>
        <translation>&amp;О программе Orvanta Tavrin...</translation>
    </message>
    <message>
        <source>S&amp;tatistics...	F5</source>
        <translation>Ст&amp;атистика...	F5</translation>
    </message>
    <message>
        <source>Daily &amp;Goal...</source>
        <translation>&amp;Цель на день...</translation>
    </message>
    <message>
        <source>Join a &amp;Class...</source>
        <translation>Вступить в &amp;класс...</translation>
    </message>
    <message>
        <source>Open &amp;Text...	Ctrl+O</source>
        <translation>Открыть &amp;текст...	Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Recent Texts</source>
        <translation>&amp;Недавние тексты</translation>
    </message>
    <message>
        <source>%1 (%2%)</source>
        <translation>%1 (%2%)</translation>
    </message>
    <message>
        <source>Layout - &amp;Other Keyboard...</source>
        <translation>Раскладка - Дру&amp;гая клавиатура...</translation>
    </message>
    <message>
        <source>Leave the &amp;Class</source>
        <translation>Покинуть &amp;класс</translation>
    </message>
    <message>
        <source>Practise &amp;Weak Spots	F6</source>
        <translation>Отработать &amp;слабые места	F6</translation>
    </message>
    <message>
        <source>Class &amp;Overview...</source>
        <translation>&amp;Обзор класса...</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>error loading line index</source>
        <translation>Ошибка загрузки номера строки</translation>
    </message>
    <message>
        <source>error loading account&apos;s name</source>
        <translation>Ошибка загрузки имени учётной записи</translation>
    </message>
    <message>
        <source>error loading Layout Path</source>
        <translation>Ошибка загрузки раскладки</translation>
    </message>
    <message>
        <source>error loading account&apos;s active flag</source>
        <translation>Ошибка загрузки признака активности учётной записи</translation>
    </message>
    <message>
        <source>error loading account&apos;s level id</source>
        <translation>Ошибка загрузки номера урока учётной записи</translation>
    </message>
    <message>
        <source>error reading file</source>
        <translation>Ошибка чтения файла</translation>
    </message>
    <message>
        <source>error get file size</source>
        <translation>Ошибка получения размера файла</translation>
    </message>
    <message>
        <source>error allocate</source>
        <translation>Ошибка выделения памяти</translation>
    </message>
    <message>
        <source>error reading</source>
        <translation>Ошибка чтения</translation>
    </message>
    <message>
        <source>%1; your progress will not be saved this time</source>
        <translation>%1; ваш прогресс на этот раз не будет сохранён</translation>
    </message>
    <message>
        <source>the progress file is read-only (%1); your progress will not be saved this time</source>
        <translation>Файл прогресса доступен только для чтения (%1); ваш прогресс на этот раз не будет сохранён</translation>
    </message>
    <message>
        <source>the progress file could not be read; it was kept as %1 and a new one was started</source>
        <translation>Не удалось прочитать файл прогресса; он сохранён как %1, и начат новый</translation>
    </message>
    <message>
        <source>the progress file could not be read; it was kept as %1, but a new one could not be started: %2; your progress will not be saved this time</source>
        <translation>Не удалось прочитать файл прогресса; он сохранён как %1, но начать новый не удалось: %2; ваш прогресс на этот раз не будет сохранён</translation>
    </message>
    <message>
        <source>your progress could not be saved: %1</source>
        <translation>Не удалось сохранить ваш прогресс: %1</translation>
    </message>
    <message>
        <source>your progress could not be saved: the progress file is read-only (%1)</source>
        <translation>Не удалось сохранить ваш прогресс: файл прогресса доступен только для чтения (%1)</translation>
    </message>
    <message>
        <source>your progress could not be saved: another program kept the progress file locked (%1)</source>
        <translation>Не удалось сохранить ваш прогресс: другая программа держала файл прогресса заблокированным (%1)</translation>
    </message>
    <message>
        <source>your progress could not be saved: the progress file could not be written: %1 (%2)</source>
        <translation>Не удалось сохранить ваш прогресс: не удалось записать файл прогресса: %1 (%2)</translation>
    </message>
    <message>
        <source>The guide could not be opened. Open this file in a web browser:
%1</source>
        <translation>Не удалось открыть руководство. Откройте этот файл в веб-браузере:
%1</translation>
    </message>
    <message>
        <source>The home page could not be opened. Open this address in a web browser:
%1</source>
        <translation>Не удалось открыть домашнюю страницу. Откройте этот адрес в веб-браузере:
%1</translation>
    </message>
    <message>
        <source>the typing history could not be read; it was kept as %1 and a new one was started</source>
        <translation>Не удалось прочитать историю набора; она сохранена как %1, и начата новая</translation>
    </message>
    <message>
        <source>it is a database of another program</source>
        <translation>это база данных другой программы</translation>
    </message>
    <message>
        <source>it was written by another version of the program</source>
        <translation>он записан другой версией программы</translation>
    </message>
    <message>
        <source>its tables are not the settings tables</source>
        <translation>его таблицы не являются таблицами настроек</translation>
    </message>
    <message>
        <source>cannot open the settings file</source>
        <translation>не удаётся открыть файл настроек</translation>
    </message>
    <message>
        <source>the settings file is not a settings database</source>
        <translation>файл настроек не является базой настроек</translation>
    </message>
    <message>
        <source>the settings file is damaged</source>
        <translation>файл настроек повреждён</translation>
    </message>
    <message>
        <source>no home folder</source>
        <translation>нет домашней папки</translation>
    </message>
    <message>
        <source>a name is stored apart from the form it is found by</source>
        <translation>имя хранится отдельно от формы, по которой его находят</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: %2 (%3)</source>
        <translation>%1: %2 (%3)</translation>
    </message>
    <message>
        <source>no line has been kept yet</source>
        <translation>ещё не сохранено ни одной строки</translation>
    </message>
    <message>
        <source>it was written by a newer version of the program</source>
        <translation>он записан более новой версией программы</translation>
    </message>
    <message>
        <source>it was written by an older version; start the trainer once to bring it up to date</source>
        <translation>он записан более старой версией; запустите тренажёр один раз, чтобы обновить его</translation>
    </message>
    <message>
        <source>cannot open the history file</source>
        <translation>не удаётся открыть файл истории</translation>
    </message>
    <message>
        <source>the history file is not a typing history</source>
        <translation>файл истории не является историей набора</translation>
    </message>
    <message>
        <source>the history file is damaged</source>
        <translation>файл истории повреждён</translation>
    </message>
    <message>
        <source>the history file is of a newer version</source>
        <translation>файл истории создан более новой версией</translation>
    </message>
    <message>
        <source>the typing history could not be read; it was kept as %1, but a new one could not be started: %2</source>
        <translation>Не удалось прочитать историю набора; она сохранена как %1, но начать новую не удалось: %2</translation>
    </message>
    <message>
        <source>%1; it could not be moved aside, so no history is kept</source>
        <translation>%1; его не удалось переместить, поэтому история не ведётся</translation>
    </message>
    <message>
        <source>its tables are not the history&apos;s tables</source>
        <translation>его таблицы не являются таблицами истории</translation>
    </message>
    <message>
        <source>Typed lines are not being kept in the history: %1. They are held in memory and tried again.</source>
        <translation>Набранные строки не сохраняются в истории: %1. Они хранятся в памяти, попытка будет повторена.</translation>
    </message>
    <message>
        <source>cannot open the class file</source>
        <translation>не удаётся открыть файл класса</translation>
    </message>
    <message>
        <source>the class file is not the trainer&apos;s</source>
        <translation>файл класса не принадлежит тренажёру</translation>
    </message>
    <message>
        <source>the class file is damaged</source>
        <translation>файл класса повреждён</translation>
    </message>
    <message>
        <source>the class file is of a newer version</source>
        <translation>файл класса создан более новой версией</translation>
    </message>
    <message>
        <source>its tables are not the class file&apos;s tables</source>
        <translation>его таблицы не являются таблицами файла класса</translation>
    </message>
    <message>
        <source>no class has been joined yet</source>
        <translation>ещё не выполнено вступление ни в один класс</translation>
    </message>
    <message>
        <source>That join code is not known.</source>
        <translation>Такой код вступления неизвестен.</translation>
    </message>
    <message>
        <source>That join code has been used already.</source>
        <translation>Этот код вступления уже использован.</translation>
    </message>
    <message>
        <source>That join code has expired; ask for a new one.</source>
        <translation>Срок действия этого кода вступления истёк; попросите новый.</translation>
    </message>
    <message>
        <source>Too many wrong codes from here; try again in 15 minutes.</source>
        <translation>Слишком много неверных кодов с этого компьютера; повторите попытку через 15 минут.</translation>
    </message>
    <message>
        <source>The class server cannot be reached:
%1</source>
        <translation>Сервер класса недоступен:
%1</translation>
    </message>
    <message>
        <source>Joining the class failed:
%1</source>
        <translation>Не удалось вступить в класс:
%1</translation>
    </message>
    <message>
        <source>The keyboards of this desktop cannot be listed (%1). The current layout stays.</source>
        <translation>Не удаётся получить список клавиатур этого рабочего стола (%1). Текущая раскладка остаётся.</translation>
    </message>
    <message>
        <source>No course could be built for the keyboard %1 (%2). The current layout stays.</source>
        <translation>Не удалось создать курс для клавиатуры %1 (%2). Текущая раскладка остаётся.</translation>
    </message>
    <message>
        <source>The history of this keyboard is too short to find weak spots. Type a few more lines first.</source>
        <translation>История этой клавиатуры слишком коротка, чтобы найти слабые места. Сначала наберите ещё несколько строк.</translation>
    </message>
    <message>
        <source>Signing in to the class server failed:
%1</source>
        <translation>Не удалось войти на сервер класса:
%1</translation>
    </message>
</context>
<context>
    <name>OwnText</name>
    <message>
        <source>%1 is a folder, not a text.</source>
        <translation>%1 — это папка, а не текст.</translation>
    </message>
    <message>
        <source>Pasted text</source>
        <translation>Вставленный текст</translation>
    </message>
    <message>
        <source>%1 holds nothing your keyboard can type.</source>
        <translation>В %1 нет ничего, что можно набрать на вашей клавиатуре.</translation>
    </message>
    <message>
        <source>%1 names a file outside the archive: it is not opened.</source>
        <translation>%1 ссылается на файл вне архива: он не открыт.</translation>
    </message>
    <message>
        <source>%1 is locked against copying (DRM): it cannot be opened.</source>
        <translation>%1 защищён от копирования (DRM): его нельзя открыть.</translation>
    </message>
    <message>
        <source>%1 would unpack to more than 64 MiB: it is not opened.</source>
        <translation>%1 после распаковки занял бы больше 64 МиБ: он не открыт.</translation>
    </message>
    <message>
        <source>%1 is damaged: it could not be read as a book.</source>
        <translation>%1 повреждён: его не удалось прочитать как книгу.</translation>
    </message>
    <message>
        <source>%1 is an archive, but not a book (EPUB).</source>
        <translation>%1 — архив, но не книга (EPUB).</translation>
    </message>
    <message>
        <source>%1 holds no text to type.</source>
        <translation>В %1 нет текста для набора.</translation>
    </message>
    <message>
        <source>%1 is larger than 64 MiB: it is not opened.</source>
        <translation>%1 больше 64 МиБ: он не открыт.</translation>
    </message>
    <message>
        <source>%1 is not a text: it holds bytes that no text holds.</source>
        <translation>%1 — не текст: в нём есть байты, которых не бывает в тексте.</translation>
    </message>
    <message>
        <source>1 typographic character became one your keyboard types.</source>
        <translation>1 типографский знак заменён на знак, который набирает ваша клавиатура.</translation>
    </message>
    <message>
        <source>%1 typographic characters became ones your keyboard types.</source>
        <translation>Типографских знаков заменено на знаки, которые набирает ваша клавиатура: %1.</translation>
    </message>
    <message>
        <source>1 character your keyboard cannot type was left out.</source>
        <translation>1 знак, который нельзя набрать на вашей клавиатуре, пропущен.</translation>
    </message>
    <message>
        <source>%1 characters your keyboard cannot type were left out.</source>
        <translation>Знаков, которые нельзя набрать на вашей клавиатуре, пропущено: %1.</translation>
    </message>
</context>
<context>
    <name>StatisticsWindow</name>
    <message>
        <source>Statistics - Orvanta Tavrin</source>
        <translation>Статистика - Orvanta Tavrin</translation>
    </message>
    <message>
        <source>This session</source>
        <translation>Этот сеанс</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation>Последние 7 дней</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation>Последние 30 дней</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Всё время</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Экспорт...</translation>
    </message>
    <message>
        <source>&amp;Clear History...</source>
        <translation>&amp;Очистить историю...</translation>
    </message>
    <message>
        <source>&amp;Period:</source>
        <translation>&amp;Период:</translation>
    </message>
    <message>
        <source>Error rate</source>
        <translation>Доля ошибок</translation>
    </message>
    <message>
        <source>Median interval</source>
        <translation>Медианный интервал</translation>
    </message>
    <message>
        <source>&amp;Keys filled by:</source>
        <translation>&amp;Цвет клавиш:</translation>
    </message>
    <message>
        <source>All entries</source>
        <translation>Все упражнения</translation>
    </message>
    <message>
        <source>E&amp;ntry:</source>
        <translation>&amp;Упражнение:</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Клавиши</translation>
    </message>
    <message>
        <source>Median</source>
        <translation>Медиана</translation>
    </message>
    <message>
        <source>Timed</source>
        <translation>Замерено</translation>
    </message>
    <message>
        <source>Typed</source>
        <translation>Набрано</translation>
    </message>
    <message>
        <source>Wrong</source>
        <translation>Ошибки</translation>
    </message>
    <message>
        <source>The ten slowest combinations</source>
        <translation>Десять самых медленных сочетаний</translation>
    </message>
    <message>
        <source>The ten most mistyped combinations</source>
        <translation>Десять сочетаний с наибольшим числом ошибок</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>Клавиатура</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Скорость</translation>
    </message>
    <message>
        <source>What to drill</source>
        <translation>Что тренировать</translation>
    </message>
    <message>
        <source>Totals</source>
        <translation>Итоги</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 мс</translation>
    </message>
    <message>
        <source>Point at a key to see its figures.</source>
        <translation>Наведите указатель на клавишу, чтобы увидеть её показатели.</translation>
    </message>
    <message>
        <source>Clear History</source>
        <translation>Очистить историю</translation>
    </message>
    <message>
        <source>Remove every line and keystroke of the history, of every layout? This cannot be undone.</source>
        <translation>Удалить из истории все строки и нажатия клавиш для всех раскладок? Это действие нельзя отменить.</translation>
    </message>
    <message>
        <source>The history is empty now.</source>
        <translation>История теперь пуста.</translation>
    </message>
    <message>
        <source>Export History</source>
        <translation>Экспорт истории</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Файлы CSV (*.csv)</translation>
    </message>
    <message>
        <source>%1 could not be written.</source>
        <translation>Не удалось записать %1.</translation>
    </message>
    <message>
        <source>The lines went to %1, the keystrokes to %2.</source>
        <translation>Строки записаны в %1, нажатия клавиш — в %2.</translation>
    </message>
    <message>
        <source>never typed</source>
        <translation>не набиралась</translation>
    </message>
    <message>
        <source>No keys typed on this layout in this period. Type a few lines of a lesson, then press F5.</source>
        <translation>На этой раскладке за период ничего не набрано. Наберите пару строк и нажмите F5.</translation>
    </message>
    <message>
        <source>required %1</source>
        <translation>требуется %1</translation>
    </message>
    <message>
        <source>errors per 100 keys (top %1)</source>
        <translation>ошибок на 100 нажатий (шкала до %1)</translation>
    </message>
    <message>
        <source>No measured line in this period. Type the lines of a measured lesson or a test, then press F5.</source>
        <translation>За период нет измеренных строк. Наберите строки измеряемого урока или теста и нажмите F5.</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Пробел</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>%1: never typed</source>
        <translation>%1: не набиралась</translation>
    </message>
    <message>
        <source>%1: typed %2, wrong %3 (%4)</source>
        <translation>%1: набрано %2, ошибок %3 (%4)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 ч %2 мин</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1 мин %2 с</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 с</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Time spent typing: %1</source>
        <translation>Время набора: %1</translation>
    </message>
    <message>
        <source>Keys: %1</source>
        <translation>Нажатий: %1</translation>
    </message>
    <message>
        <source>Accuracy: %1</source>
        <translation>Точность: %1</translation>
    </message>
    <message>
        <source>Lines: %1</source>
        <translation>Строк: %1</translation>
    </message>
    <message>
        <source>No test passed in this period.</source>
        <translation>За этот период не пройдено ни одного теста.</translation>
    </message>
    <message>
        <source>Best line speed of each test passed:</source>
        <translation>Лучшая скорость строки в каждом пройденном тесте:</translation>
    </message>
    <message>
        <source>%1: %2 symbols per minute</source>
        <translation>%1: %2 зн./мин</translation>
    </message>
    <message>
        <source>no home folder, so no history file</source>
        <translation>нет домашней папки, поэтому нет файла истории</translation>
    </message>
    <message>
        <source>%1: the history could not be read</source>
        <translation>%1: не удалось прочитать историю</translation>
    </message>
    <message>
        <source>%1: the history could not be cleared</source>
        <translation>%1: не удалось очистить историю</translation>
    </message>
    <message>
        <source>%1: typed %2, wrong %3 (%4); median %5 ms, 90th percentile %6 ms; typed instead: %7</source>
        <translation>%1: набрано %2, ошибок %3 (%4); медиана %5 мс, 90-й процентиль %6 мс; вместо неё набрано: %7</translation>
    </message>
    <message>
        <source>%1: typed %2, wrong %3 (%4); median %5 ms, 90th percentile %6 ms</source>
        <translation>%1: набрано %2, ошибок %3 (%4); медиана %5 мс, 90-й процентиль %6 мс</translation>
    </message>
    <message>
        <source>%1: typed %2, wrong %3 (%4); typed instead: %5</source>
        <translation>%1: набрано %2, ошибок %3 (%4); вместо неё набрано: %5</translation>
    </message>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 уже существует. Заменить его?</translation>
    </message>
    <message>
        <source>Cancel Export</source>
        <translation>Отменить экспорт</translation>
    </message>
    <message>
        <source>The export was cancelled; no file was written.</source>
        <translation>Экспорт отменён; ни один файл не записан.</translation>
    </message>
    <message>
        <source>%1 was not written: it is the typing history or another database.</source>
        <translation>%1 не записан: это история набора или другая база данных.</translation>
    </message>
    <message>
        <source>%1 was not written: it is not a regular file.</source>
        <translation>%1 не записан: это не обычный файл.</translation>
    </message>
    <message>
        <source>No key was mistyped.</source>
        <translation>Ни одна клавиша не была нажата с ошибкой.</translation>
    </message>
    <message>
        <source>No key has a timed keystroke.</source>
        <translation>Ни у одной клавиши нет замеренных нажатий.</translation>
    </message>
    <message>
        <source>Weakest keys by error rate: %1.</source>
        <translation>Самые слабые клавиши по доле ошибок: %1.</translation>
    </message>
    <message>
        <source>Slowest keys by median interval: %1.</source>
        <translation>Самые медленные клавиши по медианному интервалу: %1.</translation>
    </message>
    <message>
        <source>Heat map of the keys</source>
        <translation>Тепловая карта клавиш</translation>
    </message>
    <message>
        <source>Last speed: %1 symbols per minute.</source>
        <translation>Последняя скорость: %1 зн./мин.</translation>
    </message>
    <message>
        <source>Last speed: %1 symbols per minute; required: %2.</source>
        <translation>Последняя скорость: %1 зн./мин; требуется: %2.</translation>
    </message>
    <message>
        <source>Speed chart</source>
        <translation>График скорости</translation>
    </message>
    <message>
        <source>Heat map of the keys: %1</source>
        <translation>Тепловая карта клавиш: %1</translation>
    </message>
    <message>
        <source>A combination is ranked once it has been typed right %1 times; the history is too short to rank more. Type a few more lines.</source>
        <translation>Сочетание попадает в список, когда его набрали правильно %1 раз; история слишком коротка, чтобы оценить больше. Наберите ещё несколько строк.</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Неделя</translation>
    </message>
    <message>
        <source>Each weak spot drilled, and each still to drill, week by week</source>
        <translation>Каждое отработанное слабое место и каждое, которое ещё предстоит отработать, по неделям</translation>
    </message>
    <message>
        <source>Weak spots</source>
        <translation>Слабые места</translation>
    </message>
    <message>
        <source>drilled</source>
        <translation>отработано</translation>
    </message>
    <message>
        <source>to drill</source>
        <translation>отработать</translation>
    </message>
    <message>
        <source>The history of this period is too short to find weak spots. Type a few more lines.</source>
        <translation>История за этот период слишком коротка, чтобы найти слабые места. Наберите ещё несколько строк.</translation>
    </message>
    <message>
        <source>Today: %1 of %2 min
Days in a row with the goal met: %3</source>
        <translation>Сегодня: %1 из %2 мин
Дней подряд с выполненной целью: %3</translation>
    </message>
    <message>
        <source>Today: %1 min
No daily goal is set (View, Daily Goal...).</source>
        <translation>Сегодня: %1 мин
Цель на день не задана (Вид, Цель на день...).</translation>
    </message>
    <message>
        <source>Typing time of the last 12 weeks</source>
        <translation>Время набора за последние 12 недель</translation>
    </message>
    <message>
        <source>%1 days with typing</source>
        <translation>Дней с набором: %1</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>Quit the application; prompts to save documents</source>
        <translation>Завершить работу программы; предлагает сохранить документы</translation>
    </message>
    <message>
        <source>Show the program&apos;s name, version and where its pictures come from</source>
        <translation>Показать название и версию программы и происхождение её картинок</translation>
    </message>
    <message>
        <source>Show or hide the status bar</source>
        <translation>Показать или скрыть строку состояния</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Today %1 of %2 min</source>
        <translation>Сегодня %1 из %2 мин</translation>
    </message>
    <message>
        <source>Class %1: offline</source>
        <translation>Класс %1: нет связи</translation>
    </message>
    <message>
        <source>Class %1: 1 line waiting</source>
        <translation>Класс %1: строк в очереди: 1</translation>
    </message>
    <message>
        <source>Class %1: %2 lines waiting</source>
        <translation>Класс %1: строк в очереди: %2</translation>
    </message>
    <message>
        <source>Class %1</source>
        <translation>Класс %1</translation>
    </message>
    <message>
        <source>%1: %2 ms now, %3 ms over the period</source>
        <translation>%1: сейчас %2 мс, за период %3 мс</translation>
    </message>
</context>
<context>
    <name>View</name>
    <message>
        <source>no lines to type in %1</source>
        <translation>Нет строк для набора в %1</translation>
    </message>
    <message>
        <source>Press any key...</source>
        <translation>Нажмите любую клавишу...</translation>
    </message>
    <message>
        <source>Speed (last line): %1 symbols per a minute.</source>
        <translation>Скорость (последняя строка): %1 зн./мин.</translation>
    </message>
    <message>
        <source>Average speed: %1 symbols per a minute (for 300 last typed symbols).</source>
        <translation>Средняя скорость: %1 зн./мин (по последним 300 знакам).</translation>
    </message>
    <message>
        <source>Errors: %1</source>
        <translation>Ошибок: %1</translation>
    </message>
    <message>
        <source>Typing exercise</source>
        <translation>Упражнение по набору</translation>
    </message>
    <message>
        <source>space</source>
        <translation>пробел</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>Escape</translation>
    </message>
    <message>
        <source>no-break space</source>
        <translation>неразрывный пробел</translation>
    </message>
    <message>
        <source>Wrong key: %1 typed, %2 expected.</source>
        <translation>Неверная клавиша: нажато %1, ожидалось %2.</translation>
    </message>
</context>
</TS>
