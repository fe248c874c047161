import { Component, type ComponentChildren, type FunctionComponent, type VNode } from 'preact';

/**
 * Skips rendering while `same` says the props did not change. (The compat
 * layer's memo would also turn every onChange into onInput page-wide.)
 */
export function memo<P extends object>(render: FunctionComponent<P>, same: (a: P, b: P) => boolean) {
  return class Memo extends Component<P> {
    shouldComponentUpdate(next: P) {
      return !same(this.props as P, next);
    }
    render(props: P): VNode | ComponentChildren {
      return render(props);
    }
  };
}
