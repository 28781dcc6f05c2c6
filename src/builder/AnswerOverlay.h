#pragma once

class AnswerBox;
class GridBoard;
class QuizValue;

/// SHOW ANSWER: the cells lose their borders, the box appears, and the answer file
/// from the program folder becomes its picture. When the file is not named, lies
/// outside the folder, is missing or is no readable picture, the box shows no picture
/// (not the answer shown before) and the user is told which file it was.
void ShowAnswer(GridBoard &board, AnswerBox &box, const QuizValue &answerFile);

/// HIDE ANSWER: the cells get their borders back and the box is hidden with its picture.
void HideAnswer(GridBoard &board, AnswerBox &box);
