import QtQuick
import QtTest
import Larkspire.Onboarding

// A step of the walk-through laid out at the widths the notch gives it, from a
// roomy notch down to one of few points, and resized while shown: the title
// stays whole on its line and the text inside the column, and laying them out
// settles at once (a warning, such as a layout's polish loop, fails the case).
TestCase {
    id: testCase

    name: "OnboardingViews"
    when: windowShown
    width: 480
    height: 160

    Component {
        id: stepComponent
        OnboardingStepView {
            animationName: "confirm"
            glowColor: "green"
        }
    }

    Component {
        id: viewComponent
        OnboardingNotchView {}
    }

    function findNamed(item, name) {
        if (item.objectName === name)
            return item
        for (let index = 0; index < item.children.length; ++index) {
            const found = findNamed(item.children[index], name)
            if (found)
                return found
        }
        return null
    }

    function stepCases() {
        return [
            { tag: "last step, roomy", title: "You're all set", message: "Larkspire is ready in your notch.", button: "", width: 420 },
            { tag: "last step, narrow", title: "You're all set", message: "Larkspire is ready in your notch.", button: "", width: 200 },
            { tag: "permissions, narrow", title: "Confirm all permissions", message: "You need to make sure that the application has been granted permission.", button: "Open Permissions", width: 260 },
            { tag: "settings, roomy", title: "Make it yours", message: "Explore modules from Settings to make the notch yours.", button: "Open Settings", width: 420 }
        ]
    }
    function test_aStepSettlesAtEveryWidth_data() {
        return stepCases()
    }
    function test_aStepSettlesAtEveryWidth(data) {
        const step = createTemporaryObject(stepComponent, testCase, {
            width: data.width, height: 120, title: data.title, message: data.message, buttonTitle: data.button
        })
        verify(step)
        const title = findNamed(step, "onboardingStepTitle")
        const message = findNamed(step, "onboardingStepMessage")
        const texts = findNamed(step, "onboardingStepTexts")
        verify(title && message && texts)
        // Shown, then narrowed and widened again as the notch's outline grows in.
        for (const width of [data.width, data.width - 30, data.width + 40, data.width]) {
            step.width = width
            waitForRendering(step)
            verify(isPolishScheduled(step) === false)
            compare(title.truncated, false, "width " + width)
            verify(title.contentWidth <= title.width + 0.5, title.contentWidth + " > " + title.width)
            verify(message.contentWidth <= message.width + 0.5, message.contentWidth + " > " + message.width)
            compare(texts.x + texts.width, step.width, "the column ends at the step's edge")
            verify(texts.y >= 0 && texts.y + texts.height <= step.height, texts.y + " + " + texts.height)
        }
    }

    // As the notch's outline grows in, hidden steps pass through every width from none to
    // the whole notch, in fractions of a point at double density.
    function test_aStepSettlesWhileTheNotchGrows_data() {
        return stepCases()
    }
    function test_aStepSettlesWhileTheNotchGrows(data) {
        const step = createTemporaryObject(stepComponent, testCase, {
            width: 0, height: 0, title: data.title, message: data.message, buttonTitle: data.button
        })
        verify(step)
        for (let width = 0; width <= data.width; width += 3.25) {
            step.width = width
            step.height = width / 3.5
            waitForItemPolished(step)
        }
        step.visible = false
        for (let width = data.width; width >= 0; width -= 4.5) {
            step.width = width
            waitForItemPolished(step)
        }
    }

    // The whole walk-through, its notch growing in and shrinking while it goes from step to step.
    function test_theWalkThroughSettlesAsItsNotchResizes() {
        const view = createTemporaryObject(viewComponent, testCase, { width: 0, height: 0 })
        verify(view)
        const steps = ["first", "second", "third", "fourth", "third", "fourth", "first"]
        for (let index = 0; index < steps.length; ++index) {
            view.step = steps[index]
            view.stepNumber = ["first", "second", "third", "fourth"].indexOf(steps[index]) + 1
            for (let width = index % 2 ? 520 : 0; index % 2 ? width >= 0 : width <= 520; width += index % 2 ? -6.5 : 6.5) {
                view.width = width
                view.height = 40 + width / 3
                waitForItemPolished(view)
            }
            waitForRendering(view)
        }
    }
}
