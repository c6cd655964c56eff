# The quiz panel of the explore view template (the object tagged "Quiz"), built with the explore
# generator's helpers (obj, sprite, tween, call, grow, fade, move), which it passes in as `g`.
# The pictures it shows (questions, answers, buttons, end-of-level titles) and the certificates
# come from tools/quiz (make_quiz_content); every creature scene asks its own levels, starting at
# first_level(creature).
QUIZ = "Quiz/QuizPanel"
PROGRESSOR = QUIZ + "/Progressor"
AREA = PROGRESSOR + "/QuestionArea"
ANSWERS = AREA + "/Content/Answers"
SLOTS = 4
LEVELS = 4

def first_level(creatures, creature):
    """The resource level of a creature's level 1: the creatures ask levels 1-4, 5-8, ... in order."""
    return LEVELS * creatures.index(creature) + 1

def texture(w, h, **kw):
    f = {"width": w, "height": h}
    f.update(kw)
    return {"class": "UITexture", "fields": f}

def localized(folder):
    return {"class": "QuestionButtonReplacer", "fields": {"Folder": folder}}

def button(g, clicks, w, h):
    return [g.touch_area(w, h), {"class": "UIButton", "fields": {"onClick": clicks}}]

def on(path, cls, method, args=None):
    b = {"target": "@" + path + ":" + cls, "method": method}
    if args is not None: b["args"] = args
    return b

def intro(g):
    # Groups 10, 12, 13: the controller sets their delays, durations and curves.
    # The controller's start also shows the first question (once, however often it is tapped).
    start = [on(QUIZ, "QuizGameController", "OnStartQuiz")]
    return g.obj("Intro", [], [
        g.obj("Welcome", [texture(900, 220), localized("Intro"), g.move([0, 800, 0], [0, 150, 0], tweenGroup=10)], pos=[0, 800, 0]),
        g.obj("HowTo", [texture(900, 160), localized("Intro"), g.move([0, -800, 0], [0, -60, 0], tweenGroup=12)], pos=[0, -800, 0]),
        g.obj("Start", [texture(280, 90), localized("Buttons")] + button(g, start, 280, 90) + [g.grow(tweenGroup=13)],
              pos=[0, -230, 0], scale=[0, 0, 1])])

def level_row(g):
    slots = []
    for k in range(1, LEVELS + 1):
        x = -150 + 100 * (k - 1)
        indicator = g.obj(str(k), [g.sprite("Circle", width=56, height=56, color=[0, 0, 0, 1]), g.grow(0.3, delay=0.1 * k)],
                          [g.obj("Mark", [g.sprite("", width=72, height=72)])], scale=[0, 0, 1])
        slots.append(g.obj("Slot%d" % k, [g.move([x, 420, 0], [x, 300, 0], 0.4)], [indicator], pos=[x, 420, 0]))
    return g.obj("LevelRow", [{"class": "UIWidget", "fields": {"width": 420, "height": 80}}, g.fade(0.3, tweenGroup=21)], slots)

def answer_slot(g, k):
    # The tap target (the slot's child at index 2) takes the touch and passes itself to the
    # progressor; the shuffle names it like the answer picture beside it.
    tap = [on(PROGRESSOR, "LevelProgressor", "OnTapAnswer")]
    return g.obj("Slot%d" % k, [g.grow(0.25)], [
        g.obj("Frame", [g.sprite("Panel", width=240, height=240)]),
        g.obj("A%d" % k, [texture(210, 210)]),
        g.obj("Tap", [g.sprite("Ring", width=250, height=250, color=[1, 1, 1, 1])] + button(g, tap, 230, 230))],
        pos=[-390 + 260 * (k - 1), -90, 0], scale=[0, 0, 1])

def question_area(g):
    content = g.obj("Content", [], [
        g.obj("Question", [texture(760, 190), g.fade(0.3)], pos=[60, 150, 0]),
        g.obj("Icon", [texture(110, 110), g.grow(0.3)], pos=[-420, 150, 0]),
        g.obj("Answers", [], [answer_slot(g, k) for k in range(1, SLOTS + 1)])])
    pictures = ["@" + ANSWERS + "/Slot%d/A%d" % (k, k) for k in range(1, SLOTS + 1)]
    return g.obj("QuestionArea", [{"class": "QuestionPositionRandomizer", "fields": {"Answers": pictures}},
                                  g.grow(0.5, tweenGroup=11)], [content], scale=[0, 0, 1])

def end_of_level(g, name, clicks, w, h, pos):
    comps = [g.grow(0.4)] + (button(g, clicks, w, h) if clicks is not None else [])
    return g.obj(name, comps, [g.obj("Frame", [g.sprite("Panel", width=w + 20, height=h + 20)]),
                               g.obj("Glow", [g.sprite("Glow", width=w + 40, height=h + 40)]),
                               g.obj("Picture", [texture(w, h)])], pos=pos, scale=[0, 0, 1])

def confirmation(g, name, tag, prompt, yes):
    panel = PROGRESSOR + "/" + name
    # A faded-out panel still takes touches: it also shrinks away.
    close = [on(panel, "TweenAlpha", "PlayReverse"), on(panel, "TweenScale", "PlayReverse")]
    return g.obj(name, [{"class": "UIWidget", "fields": {"width": 700, "height": 360, "color": [1, 1, 1, 0]}},
                        g.fade(0.3), g.grow(0.01)], [
        g.obj("Frame", [g.sprite("Panel", width=700, height=360)]),
        g.obj(prompt, [texture(640, 160), localized("Panel")], pos=[0, 70, 0]),
        g.obj("Yes", [texture(200, 80), localized("Buttons")] + button(g, [on(PROGRESSOR, "LevelProgressor", yes)] + close, 200, 80), pos=[-150, -100, 0]),
        g.obj("No", [texture(200, 80), localized("Buttons")] + button(g, close, 200, 80), pos=[150, -100, 0])],
        tag=tag, pos=[0, 0, -5], scale=[0, 0, 1])

def progressor(g, explore):
    answers = ["@" + ANSWERS + "/Slot%d" % k for k in range(1, SLOTS + 1)]
    fields = {
        "currentText": "@" + AREA + "/Content/Question:UITexture", "icon": "@" + AREA + "/Content/Icon:UITexture",
        "AnswerButtons": answers, "colors": [[1, 1, 1, 1], [0.2, 0.85, 0.3, 1], [0.95, 0.25, 0.2, 1]],
        "answerFeedback": ["audio/sounds/QuizRight", "audio/sounds/QuizWrong", "audio/sounds/QuizWon", "audio/sounds/QuizLevelEnded"],
        "tweenContainer": "@" + AREA + "/Content",
        "ProgressScore": "@" + PROGRESSOR + "/Score/ProgressScore:UILabel", "TotalScore": "@" + PROGRESSOR + "/Score/TotalScore:UILabel",
        "levelContainer": "@" + PROGRESSOR + "/LevelArea:TweenScale",
        "controller": "@" + QUIZ + ":QuizGameController", "questionsRandomizer": "@" + AREA + ":QuestionPositionRandomizer",
        "SaveExitButton": "@" + PROGRESSOR + "/SaveAndExit:TextExitButtonReplacer",
        "zoom": "@" + explore["zoom"], "hotSpot": "@" + explore["hotSpot"],
        "button01": "@" + explore["normalButton"], "button05": "@" + explore["quizButton"]}
    label = lambda name, text, x: g.obj(name, [{"class": "UILabel", "fields": {"text": text, "font": "@Quiz/QuizFont:UIFont", "fontSize": 40,
                                                                               "width": 80, "height": 50, "alignment": "Center"}},
                                             g.grow(0.2, **{"from": [1, 1, 1], "to": [1.4, 1.4, 1]})] if name == "ProgressScore" else
                                       [{"class": "UILabel", "fields": {"text": text, "font": "@Quiz/QuizFont:UIFont", "fontSize": 40,
                                                                        "width": 80, "height": 50, "alignment": "Center"}}], pos=[x, 0, 0])
    kids = [
        question_area(g),
        g.obj("LevelArea", [texture(420, 300), localized("Panel"), g.grow(0.6)], pos=[0, 90, 0], scale=[0, 0, 1]),
        end_of_level(g, "ContinueOrRetryTitle", None, 640, 150, [0, -70, 0]),
        end_of_level(g, "ContinueOrRetryButton", [], 300, 90, [0, -240, 0]),
        g.obj("Score", [g.move([760, 300, 0], [480, 300, 0], 0.4)], [
            g.obj("Background", [g.sprite("Panel", width=220, height=70)]),
            label("ProgressScore", "0", -60), label("Slash", "/", 0), label("TotalScore", "6", 60)], pos=[760, 300, 0]),
        g.obj("Reset", [texture(200, 70), localized("Buttons")] + button(g, [on(PROGRESSOR, "LevelProgressor", "OnReset")], 200, 70) +
              [g.move([-800, 300, 0], [-480, 300, 0], 0.4)], tag="ResetButton", pos=[-800, 300, 0]),
        g.obj("SaveAndExit", [texture(256, 64), {"class": "TextExitButtonReplacer", "fields": {"Folder": "Buttons"}}] +
              button(g, [on(PROGRESSOR, "LevelProgressor", "Save")], 256, 64) + [g.grow(0.3, tweenGroup=9)],
              pos=[480, -300, 0], scale=[0, 0, 1]),
        confirmation(g, "ExitPanel", "QuizExitContainer", "ExitQuestion", "YesExitPressed"),
        confirmation(g, "ResetPanel", "QuizResetContainer", "ResetQuestion", "YesPressed"),
        confirmation(g, "ResetPanel1", "QuizResetContainer1", "ResetComplete", "YesResetPressed")]
    return g.obj("Progressor", [{"class": "LevelProgressor", "fields": fields}, {"class": "AudioSource"}], kids)

def quiz(g, explore):
    """The object tagged "Quiz": the panel and its font. `explore` names the explore view's parts the
    quiz hands back to when it closes (template paths)."""
    indicators = ["@" + QUIZ + "/LevelRow/Slot%d/%d:UISprite" % (k, k) for k in range(1, LEVELS + 1)]
    controller = {"class": "QuizGameController", "fields": {
        "defaultRoundButton": "@" + explore["quizButton"], "levelIndicator": indicators,
        "scoreContainer": "@" + PROGRESSOR + "/Score:TweenPosition", "resetContainer": "@" + PROGRESSOR + "/Reset:TweenPosition"}}
    background = g.obj("BackgroundQuiz", [g.sprite("Background", width=1280, height=720, color=[1, 1, 1, 0]),
                                          {"class": "BoxCollider", "enabled": False, "fields": {"size": [1280, 720, 1]}},
                                          g.fade(0.4, tweenGroup=9)], pos=[0, 0, 5])
    frame = g.obj("Frame", [g.sprite("Panel", width=1180, height=660), g.grow(0.4, tweenGroup=9)], pos=[0, 0, 4], scale=[0, 0, 1])
    panel = g.obj("QuizPanel", [controller], [background, frame, intro(g), level_row(g), progressor(g, explore)])
    font = g.obj("QuizFont", [{"class": "UIFont", "fields": {"fontPath": "GUI/HD/UIFont"}}])
    # In front of the explore view (nearer the UI camera), so the open panel takes the touches.
    return g.obj("Quiz", [], [font, panel], tag="Quiz", pos=[0, 0, -20])
